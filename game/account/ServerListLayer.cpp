#include "game/account/ServerListLayer.h"

#include <cstring>

#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCSprite.h"
#include "game/account/ServerBtn.h"
#include "game/account/ServerChosenEvent.h"
#include "game/foundation/GameEventBus.h"
#include "game/ui/UIFactory.h"

ServerListLayer* ServerListLayer::create() {
    return UIFactory::createInitialised<ServerListLayer>();
}

ServerListLayer::ServerListLayer() : PopLayer(false) {
    GameEventBus::instance()->subscribe(ServerChosenEvent::kId, this,
                                        &ServerListLayer::onServerChosen);
}

ServerListLayer::~ServerListLayer() {
    GameEventBus::instance()->unsubscribe(ServerChosenEvent::kId, this,
                                          &ServerListLayer::onServerChosen);
}

void ServerListLayer::onServerChosen(const GameEvent&) {
    close();
}

void ServerListLayer::onSelServer(CCObject*, CCControlEvent) {
    const int32_t id = mRect->serverId();
    if (id == -1) return;
    // The event closes this list: it lives until the post ends.
    retain();
    GameEventBus::instance()->post(ServerChosenEvent(id));
    release();
}

void ServerListLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!mRect || !mSV || !mBackgroundIcon) CC_TRAP("the server list's layout lacks a member");
    setVisible(false);
    mSV->setContentSize(mSV->getViewSize());
}

bool ServerListLayer::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                                CCNode* node) {
    if (target != this) return false;
    const auto bind = [&](const char* name, auto*& member) {
        if (memberVariableName->compare(name) != 0) return false;
        member = dynamic_cast<std::remove_reference_t<decltype(member)>>(node);
        if (!member) CC_TRAP("a server list member of the wrong class");
        return true;
    };
    return bind("mRect", mRect) || bind("mSV", mSV) || bind("mBackgroundIcon", mBackgroundIcon);
}

SEL_CCControlHandler ServerListLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                    const char* selectorName) {
    if (target == this && std::strcmp(selectorName, "onSelServer") == 0)
        return static_cast<SEL_CCControlHandler>(&ServerListLayer::onSelServer);
    return nullptr;
}
