#pragma once
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/f_singleton.h"

// The ranking board's data. Start-up makes it in its place among the managers. What the main
// HUD asks of it so far: the contest rank request, counted; the lists come with the board.
class RankStore : public f_singleton<RankStore, static_instance_policy>, public ClientStateHolder {
public:
    void requestContestRank() { ++m_contestRankRequests; }
    int contestRankRequests() const { return m_contestRankRequests; }

    // Nothing asked, before a new login.
    void reset() override { m_contestRankRequests = 0; }

private:
    int m_contestRankRequests = 0;
};
