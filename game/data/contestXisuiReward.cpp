#include "game/data/contestXisuiReward.h"

#include "engine/core/CCCommon.h"
#include "game/data/ContestRewardData.h"

namespace {
constexpr int32_t kTableRanks = 20;
constexpr int32_t kFormulaRanks = 200;
}  // namespace

int32_t contestXisuiReward(int32_t rank) {
    if (rank <= 0) return 0;
    if (rank > kFormulaRanks) return 150;
    if (rank > kTableRanks) return 351 - rank;
    if (const ContestRewardInfo* row = ContestRewardData::instance()->find(rank)) return row->xisui;
    CCLog("contest reward: no row for rank %d", rank);
    return 0;
}
