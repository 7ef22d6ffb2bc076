/*
 * Fills the parts that the upgrade panels share and passes their button presses on. A derived
 * refresh calls refreshBase first, which finds the hero or closes the panel, then showStepItem and
 * showCost for the price of the step. A press of the step button only hands the hero's id to the
 * hero manager. Closing comes from the close button, from the upgrade event or from a refresh
 * without a hero.
 */
#include "game/heroes/HeroUpLayer.h"

#include <string>

#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroEvents.h"
#include "game/data/HeroManager.h"
#include "game/data/ItemManager.h"
#include "game/data/ResourceMgr.h"
#include "game/foundation/GameEventBus.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SoulTip.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {

const ccColor3B kHeroUpLayerWhite = {255, 255, 255};
const ccColor3B kHeroUpLayerRed = {255, 0, 0};
// The picture of a hero on a panel: its picture name followed by this number and ".png".
constexpr int kHeroUpLayerPanelPicture = 2;

}  // namespace

HeroUpLayer* HeroUpLayer::create() {
    return UIFactory::createInitialised<HeroUpLayer>();
}

HeroUpLayer::HeroUpLayer() : PopLayer(false) {
    // The bus is given a bare pointer to the panel, so the destructor must take back the same id,
    // object and method.
    GameEventBus::instance()->subscribe(CloseHeroUpgradeEvent::kId, this,
                                        &HeroUpLayer::onCloseHeroUpgrade);
}

HeroUpLayer::~HeroUpLayer() {
    GameEventBus::instance()->unsubscribe(CloseHeroUpgradeEvent::kId, this,
                                          &HeroUpLayer::onCloseHeroUpgrade);
}

void HeroUpLayer::onCloseHeroUpgrade(const GameEvent&) {
    close();
}

void HeroUpLayer::onLayoutBound() {
    if (CCControlButton* info = mSoulTip->infoControl()) info->setVisible(false);
}

void HeroUpLayer::onClose(CCObject*, CCControlEvent) {
    close();
}

void HeroUpLayer::onFunc(CCObject*, CCControlEvent) {
    if (m_heroId == -1) return;
    HeroManager::instance()->upgradeHero(m_heroId);
}

void HeroUpLayer::refresh() {
    refreshBase();
}

const tagHero* HeroUpLayer::refreshBase() {
    if (m_heroId == -1) {
        close();
        return nullptr;
    }
    const tagHero* hero = HeroManager::instance()->findHero(m_heroId);
    const HeroInfo* row = HeroData::instance()->find(m_heroId);
    if (hero == nullptr || row == nullptr) CC_TRAP("a hero upgrade panel for a hero not held");
    // A picture name "abc" gives the frame "abc2.png".
    UIHelpers::showFrame(mIcon, row->pic_name + std::to_string(kHeroUpLayerPanelPicture) + ".png");
    mTitle->setString(row->name.c_str());
    return hero;
}

// With 3 held of 5 needed it shows "3/5" in red and returns true. A step without an item returns
// false, so it does not count as short when a panel decides whether its button is grey.
bool HeroUpLayer::showStepItem(const std::optional<HeroItemCount>& need) {
    if (!need || need->item_id == -1 || need->num < 1) {
        mItemPad->setVisible(false);
        return false;
    }
    const int32_t held = ItemManager::instance()->itemCount(need->item_id);
    showItemNeed(held, need->num, need->item_id);
    return held < need->num;
}

void HeroUpLayer::showItemNeed(int32_t held, int32_t needed, int32_t itemId) {
    if (itemId == -1) {
        mItemPad->setVisible(false);
        return;
    }
    mItemPad->setVisible(true);
    mItemNum->setString((std::to_string(held) + "/" + std::to_string(needed)).c_str());
    mItemNum->setColor(held >= needed ? kHeroUpLayerWhite : kHeroUpLayerRed);
    mSoulTip->setItem(itemId);
}

// Meat equal to the cost is enough: 500 held for a cost of 500 stays white, 499 turns it red.
void HeroUpLayer::showCost(int32_t cost) {
    mCost->setString(std::to_string(cost).c_str());
    mCost->setColor(ResourceMgr::instance()->meat() < cost ? kHeroUpLayerRed : kHeroUpLayerWhite);
}
