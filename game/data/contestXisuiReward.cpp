/*
 * Turns a contest rank into its xisui reward, ruling out the outer ranges first so that only ranks
 * 1 to 20 reach the table lookup.
 */
#include "game/data/contestXisuiReward.h"

#include "engine/core/CCCommon.h"
#include "game/data/ContestRewardData.h"

namespace {
constexpr int32_t kContestXisuiRewardTableRanks = 20;
constexpr int32_t kContestXisuiRewardFormulaRanks = 200;
}  // namespace

int32_t contestXisuiReward(int32_t rank) {
    if (rank <= 0) return 0;
    if (rank > kContestXisuiRewardFormulaRanks) return 150;
    // Rank 21 earns 330 and rank 200 earns 151, one more than the flat 150 from rank 201 on.
    if (rank > kContestXisuiRewardTableRanks) return 351 - rank;
    if (const ContestRewardInfo* row = ContestRewardData::instance()->find(rank)) return row->xisui;
    CCLog("contest reward: no row for rank %d", rank);
    return 0;
}
