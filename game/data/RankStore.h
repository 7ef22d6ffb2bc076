#pragma once
#include <cstdint>

#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/f_singleton.h"

// The ranking board's data. Start-up makes it in its place among the managers. So far its
// contest rank request with its state (0 none, 1 pending, 2 answered) and a count of the asks;
// the lists and the answer come with the board.
class RankStore : public f_singleton<RankStore, static_instance_policy>, public ClientStateHolder {
public:
    enum RequestState : uint8_t { kNone = 0, kPending = 1, kAnswered = 2 };

    // Sends NET_SIC_get_contest_rank unless a request is pending; pending once it went out.
    void requestContestRank();
    int contestRankRequests() const { return m_contestRankRequests; }
    uint8_t requestState() const { return m_requestState; }
    void setRequestState(uint8_t state) { m_requestState = state; }

    // Nothing asked, before a new login.
    void reset() override {
        m_contestRankRequests = 0;
        m_requestState = kNone;
    }

private:
    int m_contestRankRequests = 0;
    uint8_t m_requestState = kNone;
};
