/*
 * Shows an item by its id and, when the info control is pressed, opens the screen that fits the
 * item's type. onLayoutBound must have found the parts before setItem draws into them; the press
 * handler works from the stored id alone.
 */
#include "game/ui/SoulTip.h"

#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/ItemData.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/itemQualityFrames.h"

namespace {

constexpr int32_t kSoulTipSpiritItemType = 1;
constexpr int32_t kSoulTipSoulItemType = 2;

}  // namespace

SoulTip* SoulTip::create() {
    return UIFactory::createInitialised<SoulTip>();
}

void SoulTip::setItem(int32_t itemId) {
    m_itemId = itemId;
    const ItemInfo* row = ItemData::instance()->find(itemId);
    // The row is read right below, so a missing one has to stop here.
    if (row == nullptr) CC_TRAP("a soul tip was set to an item without a row");
    UIHelpers::showFrame(m_icon, row->icon);
    setFrameColour(row->color);
}

void SoulTip::setFrameColour(int32_t colour) {
    UIHelpers::showFrame(m_frame, itemQualityFrame(colour));
}

void SoulTip::onClickedHeroSpiritInfo(CCObject*, CCControlEvent) {
    const ItemInfo* row = ItemData::instance()->find(m_itemId);
    // A press can come before setItem, with the id still 0, so here a missing row is simply
    // ignored.
    if (row == nullptr) return;
    // An item of another type opens nothing.
    if (row->item_type == kSoulTipSpiritItemType)
        openScreen(screenOpeners().openSpiritHint, "spirit hint", m_itemId);
    else if (row->item_type == kSoulTipSoulItemType)
        openScreen(screenOpeners().openSoulSource, "soul source", m_itemId);
}

const LayoutButton<SoulTip> SoulTip::kButtons[] = {
    {"onClickedHeroSpiritInfo", &SoulTip::onClickedHeroSpiritInfo},
};

void SoulTip::onLayoutBound() {
    // A child of another class under the tag also gives null.
    m_frame = dynamic_cast<CCSprite*>(getChildByTag(kFrameTag));
    m_icon = dynamic_cast<CCSprite*>(getChildByTag(kIconTag));
    m_info = dynamic_cast<CCControlButton*>(getChildByTag(kInfoTag));
}
