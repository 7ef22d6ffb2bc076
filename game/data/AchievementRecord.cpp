/*
 * Derives a record's starting state and step targets from its table row.
 */
#include "game/data/AchievementRecord.h"

#include "game/data/AchievementData.h"

namespace {
constexpr int32_t kOpenToAll = 0;
}  // namespace

AchievementRecord AchievementRecord::fresh(const AchievementInfo& row) {
    AchievementRecord record;
    record.id = row.id;
    record.target = stepTarget(row, 0);
    record.unlocked = row.open_limit_type == kOpenToAll ? 1 : 0;
    record.hideWhenMax = row.hide_when_reach_max;
    return record;
}

int32_t AchievementRecord::stepTarget(const AchievementInfo& row, int32_t step) {
    // Step 3, the finished step, has no entry in steps, so it must be caught before the index is
    // used.
    if (step < 0 || step >= kFinishedStep) return kNoTarget;
    return row.steps[static_cast<size_t>(step)].param;
}
