/*
 * Fills one parcel cell by swapping the frames and text of nodes the layout has already bound.
 * Both setters write to those nodes without a null check, so the layout must be read before either
 * is called.
 */
#include "game/social/AchieveHortationBtn.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/ItemData.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/itemQualityFrames.h"

namespace {

constexpr int kResourceIconSize = 1;
// Item types: a plain item has no overlay, a soul the overlay of its colour.
constexpr int32_t kPlainItem = 1;
constexpr int32_t kSoulItem = 2;

std::string countText(uint32_t count) {
    // No digit grouping or shortening: 1500 gives "X1500", and 0 gives "X0".
    return "X" + std::to_string(count);
}

}  // namespace

AchieveHortationBtn* AchieveHortationBtn::create() {
    return UIFactory::createUninitialised<AchieveHortationBtn>();
}

void AchieveHortationBtn::setResource(int32_t type, uint32_t amount) {
    mNum->setString(countText(amount).c_str());
    // The quality frame mQtPad is not touched here, so a resource cell keeps the one it already
    // has.
    UIHelpers::showFrame(
        mItemIcon, UIHelpers::resourceIconPath(static_cast<unsigned>(type), kResourceIconSize));
    mCover->setVisible(false);
}

void AchieveHortationBtn::setItem(int32_t itemId, uint32_t count) {
    const ItemInfo* item = ItemData::instance()->find(itemId);
    if (!item) {
        CCLog("AchieveHortationBtn: item %d has no row; its cell stays as laid out", itemId);
        return;
    }
    // showFrame keeps the frame's size.
    UIHelpers::showFrame(mQtPad, UIHelpers::qualityBoxPath(item->color));
    UIHelpers::showFrame(mItemIcon, item->icon);
    // Only these two types touch the overlay; a row of another type leaves mCover as it was, while
    // its frame, icon and count are still set.
    if (item->item_type == kSoulItem) {
        const std::string overlay = itemQualityFrame(item->color);
        if (overlay.empty())
            UIHelpers::clearFrame(mCover);
        else
            UIHelpers::showFrame(mCover, overlay);
        mCover->setVisible(true);
    } else if (item->item_type == kPlainItem) {
        mCover->setVisible(false);
    }
    mNum->setString(countText(count).c_str());
}

template <class F>
void AchieveHortationBtn::forEachMember(AchieveHortationBtn& o, F&& f) {
    // These strings are the layout's names for the members, so a rename must be made in both
    // places.
    f("mQtPad", o.mQtPad);
    f("mItemIcon", o.mItemIcon);
    f("mCover", o.mCover);
    f("mNum", o.mNum);
}
