/*
 * Walks the world's units one by one and stops at the first that fits, so the order of units has
 * no bearing on the answer.
 */
#include "game/world/hasBuildingInLevelRange.h"

#include "game/data/s_building_info.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"
#include "game/world/GuideLookups.h"
#include "game/world/SceneView.h"

namespace {
constexpr int32_t kHasBuildingInLevelRangeSoldierType = 4;
constexpr int32_t kHasBuildingInLevelRangeHeroType = 5;
}  // namespace

bool hasBuildingInLevelRange(const SceneView* view, int32_t kind, int32_t team, int32_t minLevel,
                             int32_t maxLevel, bool ignoreUpgrade) {
    if (!view || !view->world()) return false;
    for (const auto& [id, unit] : view->world()->map().units()) {
        if (unit->team() != team) continue;
        const int32_t type = unit->info().type;
        if (type == kHasBuildingInLevelRangeSoldierType || type == kHasBuildingInLevelRangeHeroType)
            continue;
        // Looked up after the team and type tests, so the record search is spared for units that
        // cannot count.
        const s_building_info* record = buildingRecordOfUnitIn(view, unit->id());
        if (!record || record->kind != kind) continue;
        // A level 3 building under upgrade counts as 4, so it fits [4, 4]; with ignoreUpgrade it
        // stays 3 and does not.
        const int32_t level = record->level + (!ignoreUpgrade && record->upgrading() ? 1 : 0);
        if (level >= minLevel && level <= maxLevel) return true;
    }
    return false;
}
