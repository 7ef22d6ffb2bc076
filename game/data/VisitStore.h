#pragma once
#include <cstdint>
#include <vector>

#include "game/foundation/f_singleton.h"

// What the visit of another player's village keeps. What start-up asks of it so far: one
// initial achievement record per achievement of the table, refilled on each reset.
class VisitStore : public f_singleton<VisitStore, static_instance_policy> {
public:
    struct AchievementRecord {
        int32_t id = 0;
        int32_t step = 0;
        int32_t progress = 0;
    };

    // Empties the records and adds an initial one for every id of the achievement table, in
    // ascending id order.
    void resetAchievements();
    const std::vector<AchievementRecord>& achievements() const { return m_achievements; }

private:
    std::vector<AchievementRecord> m_achievements;
};
