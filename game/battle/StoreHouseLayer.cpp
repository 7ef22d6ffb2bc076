#include "game/battle/StoreHouseLayer.h"

#include <cstring>

#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/InstanceEvents.h"
#include "game/foundation/GameEventBus.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/bindMember.h"

StoreHouseLayer* StoreHouseLayer::create() {
    return UIFactory::createInitialised<StoreHouseLayer>();
}

void StoreHouseLayer::onClicked(CCObject*, CCControlEvent) {
    GameEventBus::instance()->post(ShowGroupAwardEvent(m_group));
    UIHelpers::showFrame(m_icon, kOpenChest);
    m_sfx->setVisible(false);
    m_getButton->setEnabled(false);
}

bool StoreHouseLayer::onAssignCCBMemberVariable(CCObject* target, CCString* name, CCNode* node) {
    if (target != this) return false;
    return bindMember(name, "mIcon", node, m_icon) || bindMember(name, "mSfx", node, m_sfx) ||
           bindMember(name, "get_button", node, m_getButton);
}

SEL_CCControlHandler StoreHouseLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                    const char* name) {
    if (target != this || std::strcmp(name, "onClicked") != 0) return nullptr;
    return cccontrol_selector(StoreHouseLayer::onClicked);
}

void StoreHouseLayer::onNodeLoaded(CCNode* node, CCNodeLoader* loader) {
    if (!m_icon || !m_sfx || !m_getButton) CC_TRAP("the chest's layout lacks a member");
    CoverButton::onNodeLoaded(node, loader);
}
