/*
 * Turns a contest rank into meat, ruling out the outer ranges first so that only ranks 1 to 20
 * reach the table lookup.
 */
#include "game/data/contestMeatReward.h"

#include "engine/core/CCCommon.h"
#include "game/data/ContestRewardData.h"

namespace {
constexpr int32_t kTableRanks = 20;
constexpr int32_t kFormulaRanks = 200;
}  // namespace

int32_t contestMeatReward(int32_t rank) {
    if (rank <= 0) return 0;
    if (rank > kFormulaRanks) return 2800;
    // Rank 21 earns 7000 - 420 = 6580 and rank 200 earns 3000.
    if (rank > kTableRanks) return 7000 - 20 * rank;
    if (const ContestRewardInfo* row = ContestRewardData::instance()->find(rank)) return row->meat;
    CCLog("contest reward: no row for rank %d", rank);
    return 0;
}
