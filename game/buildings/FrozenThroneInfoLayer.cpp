/*
 * Fills the frozen throne's two panels from the building's record and its type's level table. The
 * information panel sets a title and a full hit point bar; the upgrade panel turns the stored
 * level into two stage numbers, keeps them in range, finds an image for each and redraws the green
 * and yellow bars with them. The constructors only name the building type, the layout's nodes and
 * the button handlers for the shared panel base.
 */
#include "game/buildings/FrozenThroneInfoLayer.h"

#include <algorithm>

#include "engine/core/CCGeometry.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/BuildingData.h"
#include "game/data/PlayerState.h"
#include "game/data/s_building_info.h"
#include "game/ui/UIFactory.h"

namespace {

// Stage n uses entry n - 1, so the order matters. Raising kStageCount without adding an image
// would leave a null entry, from which no std::string can be built.
const char* const kStageImages[FrozeThroneUpgradeLayer::kStageCount] = {
    "layout/layoutpic/c_shujutiao_lvsetiao_fangge.png",
    "layout/layoutpic/c_shujutiao_lvsetiao_fangge1.png",
    "layout/layoutpic/c_shujutiao_lvsetiao_fangge2.png",
    "layout/layoutpic/c_shujutiao_lvsetiao_fangge3.png"};

// The bar drawn again with the stage's image at its share of the count.
void showStage(CCProgressTimer* bar, int32_t stage, int32_t count) {
    if (!bar) return;
    const std::string image = FrozeThroneUpgradeLayer::stageBarImage(stage);
    if (CCSprite* sprite = CCSprite::createWithSpriteFrameName(image.c_str())) {
        // initWithSprite puts the timer back to a radial one with default midpoint, change rate
        // and percentage, so all of these are set after it. Midpoint x 0 with change rate (1, 0)
        // makes the bar grow from the left at full height.
        bar->initWithSprite(sprite);
        bar->setType(kCCProgressTimerTypeBar);
        bar->setMidpoint(CCPoint(0, 0));
        bar->setBarChangeRate(CCPoint(1, 0));
    }
    bar->setPercentage(
        BuildingPanel::percentOf(static_cast<float>(stage), static_cast<float>(count)));
}

}  // namespace

FrozenThroneInfoLayer::FrozenThroneInfoLayer()
    : BuildingPanelBindings({{PlayerState::kKing},
                             {"mTitle", "mIcon", "mHP", "mHPBG", "mDesc"},
                             "mOnClickedClose",
                             nullptr}) {}

FrozenThroneInfoLayer* FrozenThroneInfoLayer::create() {
    return UIFactory::createInitialised<FrozenThroneInfoLayer>();
}

void FrozenThroneInfoLayer::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    // Stored level 3 gives 2 in the title; level 0 stays 0 instead of becoming -1.
    setText(mTitle, infoTitle(entry, std::max(0, building.level - 1)));
    setFullBar(kHpBar, mHP, valueAt(entry, building.level, &BuildingLevelInfo::max_hp));
}

FrozeThroneUpgradeLayer::FrozeThroneUpgradeLayer()
    : BuildingPanelBindings({{PlayerState::kKing},
                             {"mTitle", "mIcon", "mCostTime", "mGoldBG", "mHPNum", "mHPBG", "mDesc",
                              "mCost", "mLobbyLevel", "mCostType", "mBtn"},
                             "mOnClickedClose",
                             "mOnClickedUpgrade"}) {}

FrozeThroneUpgradeLayer* FrozeThroneUpgradeLayer::create() {
    return UIFactory::createInitialised<FrozeThroneUpgradeLayer>();
}

std::string FrozeThroneUpgradeLayer::stageBarImage(int32_t stage) {
    return stage >= 1 && stage <= kStageCount ? kStageImages[stage - 1] : "";
}

void FrozeThroneUpgradeLayer::setStageBars(int32_t current, int32_t next, int32_t count) {
    // A stored level of 3 or more asks for stage 5 and beyond, which has no image.
    const int32_t top = std::clamp(count, 1, kStageCount);
    // std::clamp needs a low bound no greater than the high one; top is at least 1 even for a
    // count of 0.
    showStage(greenBar(kGoldBar), std::clamp(current, 1, top), top);
    showStage(yellowBar(kGoldBar), std::clamp(next, 1, top), top);
}

void FrozeThroneUpgradeLayer::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    // Stored level 0 asks for stages 1 and 2 of 4, level 2 for 3 and 4; level 3 asks for 4 and 5
    // and gets 4 for both.
    setStageBars(building.level + 1, building.level + 2, kStageCount);
    setColumnPair(kHpBar, mHP, entry, building.level, &BuildingLevelInfo::max_hp);
}
