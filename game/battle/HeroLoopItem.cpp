/*
 * Dresses an item cell from its table row: the icon, then a background and cover picked by the
 * row's colour. fill() may be called again on the same cell with another row.
 */
#include "game/battle/HeroLoopItem.h"

#include "engine/nodes/CCSprite.h"
#include "game/data/ItemData.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {

// By colour 1 to 4: green, blue, purple, orange.
constexpr const char* kBackgrounds[] = {
    "layout/layoutpic/c_lhbb_lv.png", "layout/layoutpic/c_lhbb_lan.png",
    "layout/layoutpic/c_lhbb_zi.png", "layout/layoutpic/c_lhbb_cheng.png"};
constexpr const char* kCovers[] = {
    "layout/layoutpic/c_lh_lvzhao.png", "layout/layoutpic/c_lh_lanzhao.png",
    "layout/layoutpic/c_lh_zizhao.png", "layout/layoutpic/c_lh_chengzhao.png"};
constexpr int32_t kCoveredItemType = 2;

}  // namespace

HeroLoopItem* HeroLoopItem::create() {
    return UIFactory::createUninitialised<HeroLoopItem>();
}

void HeroLoopItem::fill(const ItemInfo& row) {
    if (!mItemIcon || !mQuanlityBG || !mCover) return;
    UIHelpers::showFrame(mItemIcon, row.icon);
    // Colours count from 1 and the tables from 0, so colour 3 takes entry 2, the purple pair. For
    // a colour outside 1 to 4 both sprites keep the frames they had.
    if (row.color >= 1 && row.color <= 4) {
        UIHelpers::showFrame(mQuanlityBG, kBackgrounds[row.color - 1]);
        UIHelpers::showFrame(mCover, kCovers[row.color - 1]);
    }
    mCover->setVisible(row.item_type == kCoveredItemType);
}
