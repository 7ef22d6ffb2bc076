/*
 * Runs a chest's press, from the award request on the event bus to the spent look, and passes
 * loaded nodes on to both bases.
 */
#include "game/battle/StoreHouseLayer.h"

#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/InstanceEvents.h"
#include "game/foundation/GameEventBus.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

StoreHouseLayer* StoreHouseLayer::create() {
    return UIFactory::createInitialised<StoreHouseLayer>();
}

void StoreHouseLayer::onClicked(CCObject*, CCControlEvent) {
    // The event carries the group last given to setGroup, or 0, so the group must be set before
    // the press.
    GameEventBus::instance()->post(ShowGroupAwardEvent(m_group));
    UIHelpers::showFrame(m_icon, kOpenChest);
    m_sfx->setVisible(false);
    m_getButton->setEnabled(false);
}

const LayoutButton<StoreHouseLayer> StoreHouseLayer::kButtons[] = {
    {"onClicked", &StoreHouseLayer::onClicked},
};

void StoreHouseLayer::onNodeLoaded(CCNode* node, CCNodeLoader* loader) {
    LayoutBindings<StoreHouseLayer>::onNodeLoaded(node, loader);
    CoverButton::onNodeLoaded(node, loader);
}
