/*
 * Closes the server popup on any ServerChosenEvent, whether posted by its own saved-server control
 * or by a ServerBtn. The layer is subscribed from constructor to destructor, so choosing and
 * closing meet only on the event bus.
 */
#include "game/account/ServerListLayer.h"

#include "engine/core/CCString.h"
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
    // The id stays -1 until setEntry gives the button a server.
    const int32_t id = mRect->serverId();
    if (id == -1) return;
    // The event closes this list: it lives until the post ends.
    retain();
    GameEventBus::instance()->post(ServerChosenEvent(id));
    release();
}

void ServerListLayer::onLayoutBound() {
    setVisible(false);
    // The content starts exactly as large as the view, so there is nothing to scroll yet.
    mSV->setContentSize(mSV->getViewSize());
}

const LayoutButton<ServerListLayer> ServerListLayer::kButtons[] = {
    {"onSelServer", &ServerListLayer::onSelServer},
};
