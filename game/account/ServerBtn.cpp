#include "game/account/ServerBtn.h"

#include <cstring>

#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/account/ServerChosenEvent.h"
#include "game/foundation/GameEventBus.h"
#include "game/ui/UIFactory.h"

ServerBtn* ServerBtn::create() {
    return UIFactory::createInitialised<ServerBtn>();
}

void ServerBtn::setEntry(int32_t id, const std::string& name) {
    if (id == -1) {
        setVisible(false);
        return;
    }
    m_id = id;
    mTitle->setString(name.c_str());
}

void ServerBtn::onClicked(CCObject*, CCControlEvent) {
    if (m_id == -1) return;
    // The list closes on the event and takes this button with it: it lives until the post ends.
    retain();
    GameEventBus::instance()->post(ServerChosenEvent(m_id));
    release();
}

void ServerBtn::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    if (!mTitle || !mTips) CC_TRAP("a server button's layout lacks a member");
    CoverButton::onNodeLoaded(node, nodeLoader);
}

bool ServerBtn::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                          CCNode* node) {
    if (target != this) return false;
    const char* name = memberVariableName->getCString();
    if (std::strcmp(name, "mTitle") == 0) {
        mTitle = dynamic_cast<CCLabelTTF*>(node);
        if (!mTitle) CC_TRAP("a server button's title is no label");
        return true;
    }
    if (std::strcmp(name, "mTips") == 0) {
        mTips = dynamic_cast<CCSprite*>(node);
        if (!mTips) CC_TRAP("a server button's state mark is no sprite");
        return true;
    }
    return false;
}

SEL_CCControlHandler ServerBtn::onResolveCCBCCControlSelector(CCObject* target,
                                                              const char* selectorName) {
    if (target == this && std::strcmp(selectorName, "onClicked") == 0)
        return static_cast<SEL_CCControlHandler>(&ServerBtn::onClicked);
    return nullptr;
}
