/*
 * Decides whether an achievement's open condition holds by checking the row's one parameter
 * against the source its type selects. It keeps no state and changes nothing; the caller supplies
 * the level, the building test and the records.
 */
#include "game/data/achievementOpens.h"

#include "engine/core/CCCommon.h"
#include "game/data/AchievementData.h"

namespace {
constexpr int32_t kOpenByLobbyLevel = 1;
constexpr int32_t kOpenByBuilding = 2;
constexpr int32_t kOpenByAchievement = 3;
}  // namespace

bool achievementOpens(const AchievementInfo& row, int32_t lobbyLevel,
                      const std::function<bool(int32_t kind)>& hasBuilding,
                      const std::map<int32_t, AchievementRecord>& records) {
    const int32_t p = row.open_limit_param;
    switch (row.open_limit_type) {
        case kOpenByLobbyLevel: return lobbyLevel >= p;
        // An empty hasBuilding counts as no building, since calling an empty std::function would
        // throw.
        case kOpenByBuilding: return hasBuilding && hasBuilding(p);
        case kOpenByAchievement: {
            const auto named = records.find(p);
            if (named == records.end()) {
                CCLog("achievement %d opens with achievement %d, which has no record", row.id, p);
                return false;
            }
            // The named record alone decides here; lobbyLevel and hasBuilding play no part in this
            // type.
            return named->second.finished();
        }
        default: return false;
    }
}
