/*
 * Fills the nodes of an item icon from the item's table row. setItem stores the id, looks up the
 * row and hands quality and count to setQuality and setCount, which can also be called on their
 * own. The stored id is what the info control opens later, so setItem or setItemId has to run
 * before a press.
 */
#include "game/heroes/ItemIcon.h"

#include <cstdio>

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/ItemData.h"
#include "game/heroes/openItemSource.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/itemQualityFrames.h"

ItemIcon* ItemIcon::create() {
    return UIFactory::createInitialised<ItemIcon>();
}

namespace {
constexpr int32_t kItemIconSoulItemType = 2;
}  // namespace

void ItemIcon::setItem(int32_t itemId, int32_t held, int32_t needed, bool showCount,
                       bool hideSpirit) {
    m_itemId = itemId;
    const ItemInfo* row = ItemData::instance()->find(itemId);
    // The id is already stored, so without a row the info control follows the new id while
    // picture, quality and count keep their earlier state.
    if (row == nullptr) return;
    if (mCover) mCover->setVisible(row->item_type == kItemIconSoulItemType);
    UIHelpers::showFrame(mItemIcon, row->icon);
    setQuality(row->color);
    setCount(held, needed, showCount);
    if (mSpirit) mSpirit->setVisible(!hideSpirit);
}

void ItemIcon::setQuality(int32_t quality) {
    UIHelpers::showFrame(mCover, itemQualityFrame(quality));
    UIHelpers::showFrame(mBG, itemQualityBackground(quality));
}

void ItemIcon::setCount(int32_t held, int32_t needed, bool visible) {
    if (mQuantity) {
        // Two 32-bit numbers take at most 11 characters each, so with slash and terminator 24
        // bytes are enough. Held 3 of 10 reads "3/10" in red; 10 of 10 is white.
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", held, needed);
        mQuantity->setString(text);
        mQuantity->setColor(held >= needed ? ccc3(255, 255, 255) : ccc3(255, 0, 0));
        mQuantity->setVisible(visible);
    }
    if (mPad) mPad->setVisible(visible);
}

void ItemIcon::hideButton() {
    if (mItemBtnTitle) mItemBtnTitle->setVisible(false);
    if (mItemBtn) mItemBtn->setVisible(false);
}

void ItemIcon::onClickedHeroSpiritInfo(CCObject*, CCControlEvent) {
    openItemSource(m_itemId);
    // Closed last: the popup holds this icon, and no member is read afterwards.
    if (m_owner) m_owner->close();
}

// Each node is optional and its pointer may stay null, which is why direct calls on the nodes are
// guarded.
template <class F>
void ItemIcon::forEachMember(ItemIcon& o, F&& f) {
    f("mCover", o.mCover, LayoutMember::kOptional);
    f("mQuantity", o.mQuantity, LayoutMember::kOptional);
    f("mItemIcon", o.mItemIcon, LayoutMember::kOptional);
    f("mBG", o.mBG, LayoutMember::kOptional);
    f("mPad", o.mPad, LayoutMember::kOptional);
    f("mSpirit", o.mSpirit, LayoutMember::kOptional);
    f("mItemBtn", o.mItemBtn, LayoutMember::kOptional);
    f("mItemBtnTitle", o.mItemBtnTitle, LayoutMember::kOptional);
}

const LayoutButton<ItemIcon> ItemIcon::kButtons[] = {
    {"onClickedHeroSpiritInfo", &ItemIcon::onClickedHeroSpiritInfo},
};

void ItemIcon::onLayoutBound() {
    hideButton();
}
