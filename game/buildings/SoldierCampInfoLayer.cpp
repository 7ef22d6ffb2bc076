/*
 * Fills the soldier camp's two panels from the row of the building's level. The information panel
 * draws capacity and hit points and then rebuilds a row of soldier heads, each read from its own
 * layout and placed in the holder with the same index as its type. The upgrade panel has no heads
 * and only compares two columns across levels. Both use the gold bar for capacity and the hit
 * point bar for health.
 */
#include "game/buildings/SoldierCampInfoLayer.h"

#include <algorithm>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/CCString.h"
#include "game/buildings/SoldierHead.h"
#include "game/data/BuildingData.h"
#include "game/data/PlayerState.h"
#include "game/data/SoldierSlotState.h"
#include "game/ui/UIFactory.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/readWithLoaders.h"

SoldierCampInfoLayer::SoldierCampInfoLayer()
    : BuildingPanelBindings({{PlayerState::kBarracks},
                             {"mTitle", "mIcon", "mGold", "mGoldBG", "mHP", "mHPBG", "mDesc"},
                             "onClickedClose",
                             nullptr}) {}

SoldierCampInfoLayer* SoldierCampInfoLayer::create() {
    return UIFactory::createInitialised<SoldierCampInfoLayer>();
}

void SoldierCampInfoLayer::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    // This camp's own capacity, not the village's.
    const int32_t capacity = valueAt(entry, building.level, &BuildingLevelInfo::max_reserve);
    // The same number is passed as value and maximum, which makes the bar full, while the label
    // shows the plain number.
    setBar(kGoldBar, static_cast<float>(capacity), static_cast<float>(capacity));
    setText(mGold, std::to_string(capacity));
    setFullBar(kHpBar, mHP, valueAt(entry, building.level, &BuildingLevelInfo::max_hp));

    // Old heads are removed on every fill, or a second refresh would stack new heads on top of
    // them. A holder the layout lacks is null and is skipped.
    for (CCNode* holder : mHeadRoot)
        if (holder) holder->removeAllChildrenWithCleanup(true);
    // Server levels may unlock more types than the panel has holders for.
    const int32_t unlocked = std::min(SoldierSlotState::instance()->unlockedCount(), kHeadCount);
    // With 3 types unlocked, holders 0 to 2 get heads and 3 to 5 stay empty; with 8 unlocked, the
    // limit of 6 keeps the index inside mHeadRoot.
    for (int32_t type = 0; type < unlocked; ++type) {
        auto* head = dynamic_cast<SoldierHead*>(readWithLoaders(
            {{"SoldierHead", SoldierHeadLoader::loader()}}, SoldierHead::kLayout, nullptr, 0));
        if (!head) {
            CCLog("SoldierCampInfoLayer: a head cannot be read from %s", SoldierHead::kLayout);
            // One unreadable head costs only its own type; later types still land in their own
            // holders.
            continue;
        }
        head->fill(type);
        if (mHeadRoot[type]) addChildAligned(mHeadRoot[type], head, 1, 1, CCPoint());
    }
}

SoldierCampUpgradeLayer::SoldierCampUpgradeLayer()
    : BuildingPanelBindings({{PlayerState::kBarracks},
                             {"mTitle", "mIcon", "mCostTime", "mGold", "mGoldBG", "mHP", "mHPBG",
                              "mCost", "mLobbyLevel", "mCostType", "mBtn"},
                             "mOnClickedClose",
                             "mOnClickedUpgrade"}) {}

SoldierCampUpgradeLayer* SoldierCampUpgradeLayer::create() {
    return UIFactory::createInitialised<SoldierCampUpgradeLayer>();
}

// Each call hands over the whole type entry rather than a single value, because the pair needs
// figures from more than one level. Capacity comes from max_reserve, the same column the
// information panel reads.
void SoldierCampUpgradeLayer::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    setColumnPair(kGoldBar, mGold, entry, building.level, &BuildingLevelInfo::max_reserve);
    setColumnPair(kHpBar, mHP, entry, building.level, &BuildingLevelInfo::max_hp);
}
