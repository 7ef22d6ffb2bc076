/*
 * A destroyed building only moves the counters and raises a flag; the division and the star count
 * wait for update(), so several buildings falling between two updates cost one recalculation.
 */
#include "game/battle/BattleScore.h"

#include <algorithm>

#include "engine/core/CCTrap.h"

namespace {
constexpr int32_t kMaxStars = 3;
constexpr int32_t kMaxPercent = 100;
// Each full half of the village destroyed earns a star.
constexpr int32_t kPercentPerStar = 50;
}  // namespace

void BattleScore::onBuildingDestroyed(bool isMainBuilding) {
    buildingsDestroyed = std::min(buildingsTotal, buildingsDestroyed + 1);
    if (isMainBuilding) {
        if (!hasMainBuilding || mainBuildingDestroyed)
            CC_TRAP("main building destroyed without one standing");
        mainBuildingDestroyed = true;
    }
    changed = true;
}

void BattleScore::update() {
    if (!changed) return;
    changed = false;
    // A village without counted buildings scores 0 instead of dividing by zero; 7 of 15 destroyed
    // gives 700 / 15 = 46.
    percent = buildingsTotal >= 1 && buildingsDestroyed >= 0
                  ? buildingsDestroyed * kMaxPercent / buildingsTotal
                  : 0;
    // Main building down at 46 percent: 1 + 0 stars; at 100 percent: 1 + 2 = 3.
    stars = (hasMainBuilding && mainBuildingDestroyed ? 1 : 0) + percent / kPercentPerStar;
    if (stars > kMaxStars || percent > kMaxPercent) CC_TRAP("battle score out of range");
}
