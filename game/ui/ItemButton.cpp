/*
 * Shows one bag item in a slot and routes a press by the item's lock, type and count.
 * setItem(itemId) joins the item's table row with the bag's entry and stores the id and count,
 * which the press handler later reads. The layout's nodes are optional, so a layout may carry just
 * some of them.
 */
#include "game/ui/ItemButton.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/itemQualityFrames.h"

namespace {

constexpr int32_t kItemButtonWarning = 0;
constexpr int32_t kItemButtonSpiritItemType = 1;
constexpr int32_t kItemButtonSoulItemType = 2;

}  // namespace

ItemButton* ItemButton::create() {
    return UIFactory::createInitialised<ItemButton>();
}

void ItemButton::setQuality(int32_t quality) {
    UIHelpers::showFrame(mCover, itemQualityFrame(quality));
    CCControlButton* control = getControl();
    const std::string background = itemQualityBackground(quality);
    // A quality without a background name leaves the control's backgrounds as they were.
    if (control == nullptr || background.empty()) return;
    // Each state gets a sprite of its own, because a node can have only one parent. A frame that
    // cannot be made leaves its state unchanged.
    for (CCControlState state :
         {CCControlStateNormal, CCControlStateHighlighted, CCControlStateDisabled}) {
        if (CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrameName(background.c_str()))
            control->setBackgroundSpriteForState(sprite, state);
    }
    control->updateLayout();
}

void ItemButton::setItem(int32_t itemId) {
    if (mBtn) mBtn->setEnabled(true);
    // Stored before the row is looked up, so an id without a row still replaces the previous one.
    m_itemId = itemId;
    const ItemInfo* row = ItemData::instance()->find(itemId);
    if (row == nullptr) {
        CCLog("ItemButton: item %d has no row; its slot stays empty", itemId);
        return;
    }
    const BagEntry* held = ItemManager::instance()->findItem(itemId);
    // This overload only stores the two values; the label below reads the count back, so 3 held
    // shows "X 3" and no bag entry shows "X 0".
    setItem(itemId, held ? held->count : 0);
    UIHelpers::showFrame(mIcon, row->icon);
    if (mNum) mNum->setString(("X " + std::to_string(m_held)).c_str());
    setQuality(row->color);
    if (mCover) mCover->setVisible(row->item_type == kItemButtonSoulItemType);
    showSpark(row->item_type == kItemButtonSoulItemType ? 1 : 0);
    setGray(ItemManager::instance()->isLockedItem(itemId));
    if (mNotice) mNotice->setVisible(false);
}

void ItemButton::showSpark(int32_t state) {
    // Either state lights the spark; the state decides only the slash, so 0 does not put the spark
    // out.
    if (mSpark) mSpark->setVisible(true);
    if (mSlash) mSlash->setVisible(state == 1);
}

void ItemButton::onClickedspiritpack(CCObject*, CCControlEvent) {
    // The lock comes before the type, so a locked item gives the notice whatever it is.
    if (ItemManager::instance()->isLockedItem(m_itemId)) {
        GameEventBus::instance()->post(NoticeTextEvent(
            StringTable::shared().get("item_btn_not_open_notice"), kItemButtonWarning));
        return;
    }
    const ItemInfo* row = ItemData::instance()->find(m_itemId);
    if (row == nullptr) return;
    // Item types other than these two ignore the press.
    if (row->item_type == kItemButtonSpiritItemType) {
        // The count is the one from the last setItem, not the bag's current one, so the slot has
        // to be refilled when the bag changes.
        if (m_held < 1)
            openScreen(screenOpeners().openItemSource, "item source", m_itemId);
        else
            ItemManager::instance()->openCompose(m_itemId);
    } else if (row->item_type == kItemButtonSoulItemType) {
        openScreen(screenOpeners().openSoulSource, "soul source", m_itemId);
    }
}

void ItemButton::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    CoverButton::onNodeLoaded(node, nodeLoader);
    LayoutBindings<ItemButton>::onNodeLoaded(node, nodeLoader);
    // Both marks start hidden, whatever the layout says, until showSpark lights them.
    if (mSpark) mSpark->setVisible(false);
    if (mSlash) mSlash->setVisible(false);
}

// With every member optional, an absent node stays null instead of trapping, hence the null checks
// before use.
template <class F>
void ItemButton::forEachMember(ItemButton& o, F&& f) {
    f("mIcon", o.mIcon, LayoutMember::kOptional);
    f("mNum", o.mNum, LayoutMember::kOptional);
    f("mBtn", o.mBtn, LayoutMember::kOptional);
    f("mCover", o.mCover, LayoutMember::kOptional);
    f("mSpark", o.mSpark, LayoutMember::kOptional);
    f("mSlash", o.mSlash, LayoutMember::kOptional);
    f("mNotice", o.mNotice, LayoutMember::kOptional);
    f("mdk", o.mdk, LayoutMember::kOptional);
}

const LayoutButton<ItemButton> ItemButton::kButtons[] = {
    {"onClickedspiritpack", &ItemButton::onClickedspiritpack},
};
