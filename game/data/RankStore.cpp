#include "game/data/RankStore.h"

#include "game/data/PlayerState.h"
#include "game/foundation/NetWriter.h"

namespace {
constexpr uint32_t kHeaderBytes = 8;
}  // namespace

void RankStore::requestContestRank() {
    ++m_contestRankRequests;
    if (m_requestState == kPending) return;
    if (PlayerState::instance()->send(NetWriter("NET_SIC_get_contest_rank", kHeaderBytes)))
        m_requestState = kPending;
}
