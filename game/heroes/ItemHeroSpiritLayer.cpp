/*
 * Describes an item, shows how many are held, and leads the player to places where more can be
 * had. setItem keeps the id, fills the nodes that the layout has and shows the popup; the button
 * handlers use that id later, so it must run first. The search and draw buttons choose their
 * target by shopMode, and the draw button also by the king's level, the lobby level and the item's
 * colour. Each button ends by closing the popup.
 */
#include "game/heroes/ItemHeroSpiritLayer.h"

#include <functional>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/InstructionSystem.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/data/LotteryStore.h"
#include "game/data/PlayerState.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/heroes/openItemSource.h"
#include "game/heroes/showItemCell.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ExchangeEvents.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"
#include "game/ui/setSearchBattleButtonText.h"

namespace {

constexpr int32_t kItemHeroSpiritLayerWarning = 0;
// Up to this lobby level every item is sought at the resource lottery; at the next one only
// green and blue items are; above it green items at the hero lottery, blue ones at the resource
// lottery and purple ones at the dice.
constexpr int32_t kResourceOnlyLobbyLevel = 3;
constexpr int32_t kGreen = 1;
constexpr int32_t kItemHeroSpiritLayerBlue = 2;
constexpr int32_t kItemHeroSpiritLayerPurple = 3;

// The lottery where an item of the colour is sought at the lobby level; null for none.
const std::function<void()>* lotteryOf(const LotteryStore::Screens& screens, int32_t lobbyLevel,
                                       int32_t colour) {
    // At lobby level 3 each colour gives the resource lottery. At level 4 a purple item gives
    // null, and at level 5 it gives the dice while a green one moves to the hero lottery.
    if (lobbyLevel <= kResourceOnlyLobbyLevel) return &screens.openResource;
    if (lobbyLevel == kResourceOnlyLobbyLevel + 1)
        return colour == kGreen || colour == kItemHeroSpiritLayerBlue ? &screens.openResource
                                                                      : nullptr;
    switch (colour) {
        case kGreen: return &screens.openHero;
        case kItemHeroSpiritLayerBlue: return &screens.openResource;
        case kItemHeroSpiritLayerPurple: return &screens.openDice;
        default: return nullptr;
    }
}

// Does nothing when no such popup is open: a failed search and a node that is no PopLayer both
// leave the cast null.
void closePopupNamed(const char* className) {
    if (auto* popup = dynamic_cast<PopLayer*>(findPopup(className, getUIRoot()))) popup->close();
}

}  // namespace

ItemHeroSpiritLayer* ItemHeroSpiritLayer::create() {
    return UIFactory::createInitialised<ItemHeroSpiritLayer>();
}

void ItemHeroSpiritLayer::setItem(int32_t itemId) {
    m_itemId = itemId;
    const BagEntry* entry = ItemManager::instance()->findItem(itemId);
    // The bag entry's own row comes first; the item table serves an item that is not in the bag or
    // whose entry has no row. This lets the popup describe an item the player has none of, with a
    // count of 0.
    const ItemInfo* row = entry && entry->info ? entry->info : ItemData::instance()->find(itemId);
    if (row == nullptr) CC_TRAP("the spirit hint was filled for an item without a row");
    if (mTitle) mTitle->setString(row->name.c_str());
    if (mHeroShow) showItemCell(mHeroShow, kCellTag, itemId, entry ? entry->count : 0, row->num);
    if (mTakeoutAwardNode) {
        const s_building_info* king = PlayerState::instance()->king();
        // Grey when there is no king or the king is at level 1 or lower. This only sets the look;
        // the press makes its own check of the level.
        mTakeoutAwardNode->setGray(king == nullptr || king->level <= 1);
    }
    if (mNotice) {
        // The replacement text needs both conditions: channel id 0 and a text that is not empty.
        // Otherwise the common description is shown.
        const bool replaced =
            AccountPlatform::instance()->channelId() == 0 && !row->common_desc_replace.empty();
        mNotice->setString(replaced ? row->common_desc_replace.c_str() : row->common_desc.c_str());
    }
    if (mBattleSearch) setSearchBattleButtonText(mBattleSearch);
    show(kDefaultDim);
}

void ItemHeroSpiritLayer::onClickedClose(CCObject*, CCControlEvent) {
    close();
}

void ItemHeroSpiritLayer::onClickedSearch(CCObject*, CCControlEvent) {
    // In shop mode the item's source is opened; elsewhere a HUD refresh is posted instead.
    if (shopMode)
        openItemSource(m_itemId);
    else
        GameEventBus::instance()->post(HudRefreshEvent());
    close();
}

void ItemHeroSpiritLayer::onClickedDrawPrize(CCObject*, CCControlEvent) {
    // A village without a king is treated as one whose king is below the level.
    const s_building_info* king = PlayerState::instance()->king();
    // This branch ends the press: it closes the store and the popup, starts the script and posts
    // the notice, and no lottery is opened.
    if (king == nullptr || king->level < kDrawPrizeKingLevel) {
        retain();  // closing removes the popup; it is still needed below
        closePopupNamed("StoreLayer");
        close();
        InstructionSystem::instance()->startScript("build-bfwz", 0);
        GameEventBus::instance()->post(NoticeTextEvent("need_ft", kItemHeroSpiritLayerWarning));
        // Pairs with the retain above and may destroy the popup, so no member may be touched after
        // it.
        release();
        return;
    }
    const auto& screens = LotteryStore::instance()->screens();
    // Shop mode keeps this hero lottery whatever the item. Otherwise the choice is replaced below,
    // where an item without a row counts as colour 0: still the resource lottery up to lobby level
    // 3, none above it.
    const std::function<void()>* lottery = &screens.openHero;
    if (!shopMode) {
        const ItemInfo* row = ItemData::instance()->find(m_itemId);
        lottery = lotteryOf(screens, PlayerState::instance()->lobbyLevel(), row ? row->color : 0);
    }
    // Two tests are needed: the pointer is null when no lottery suits the item, and the function
    // itself may be empty, in which case calling it would throw. The bag and the popup close in
    // either case.
    if (lottery && *lottery) (*lottery)();
    closePopupNamed("PackageLayer");
    close();
}

template <class F>
void ItemHeroSpiritLayer::forEachMember(ItemHeroSpiritLayer& o, F&& f) {
    // Each node is optional, so a layout may lack it; this is why setItem tests the pointers
    // before use.
    f("mHeroShow", o.mHeroShow, LayoutMember::kOptional);
    f("mBattleSearchNode", o.mBattleSearchNode, LayoutMember::kOptional);
    f("mTitle", o.mTitle, LayoutMember::kOptional);
    f("mTakeoutAwardNode", o.mTakeoutAwardNode, LayoutMember::kOptional);
    f("mNotice", o.mNotice, LayoutMember::kOptional);
    f("mBattleSearch", o.mBattleSearch, LayoutMember::kOptional);
}

const LayoutButton<ItemHeroSpiritLayer> ItemHeroSpiritLayer::kButtons[] = {
    {"onClickedClose", &ItemHeroSpiritLayer::onClickedClose},
    {"onClickedSearch", &ItemHeroSpiritLayer::onClickedSearch},
    {"onClickedDrawPrize", &ItemHeroSpiritLayer::onClickedDrawPrize},
};

void ItemHeroSpiritLayer::onLayoutBound() {
    // Stays hidden until setItem has filled it and calls show.
    setVisible(false);
}
