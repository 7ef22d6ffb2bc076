/*
 * Turns a tap on a server's button into a ServerChosenEvent with the id that setEntry stored, and
 * leaves the reaction to the event's subscribers.
 */
#include "game/account/ServerBtn.h"

#include "engine/core/CCString.h"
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

// Both bases have an onNodeLoaded, so this one override has to call each of them; otherwise one
// base would never learn that the layout is loaded.
void ServerBtn::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    LayoutBindings<ServerBtn>::onNodeLoaded(node, nodeLoader);
    CoverButton::onNodeLoaded(node, nodeLoader);
}

const LayoutButton<ServerBtn> ServerBtn::kButtons[] = {
    {"onClicked", &ServerBtn::onClicked},
};
