/*
 * Requests the contest ranking, then opens the board and shows it; the board does not wait here
 * for the answer.
 */
#include "game/social/openScoreRanking.h"

#include "engine/core/CCCommon.h"
#include "game/data/RankStore.h"
#include "game/social/ScoreRanking.h"
#include "game/ui/openPopupAs.h"

namespace {
constexpr int kOpenScoreRankingPopupZ = 2;
}  // namespace

ScoreRanking* openScoreRanking(CCNode* parent) {
    // Sent on every call, even when the board is already open or turns out to be unreadable.
    RankStore::instance()->requestContestRank();
    ScoreRanking* board = openPopupAs<ScoreRanking, ScoreRankingLoader>(
        ScoreRanking::kLayout, "ScoreRanking", parent, kOpenScoreRankingPopupZ);
    if (!board) {
        CCLog("openScoreRanking: %s cannot be read; no board", ScoreRanking::kLayout);
        return nullptr;
    }
    board->show(PopLayer::kDefaultDim);
    return board;
}
