#pragma once
#include <cstdint>
#include <vector>

#include "tools/loopback/ServerFrame.h"

// How the loopback game server answers the contest: the contest list (NET_SIC_get_contest_data)
// holds five opponents, all of them the neighbour's village under names of their own, with the
// changes made so far; a change (NET_SIC_contest_refresh) counts one more and answers a new list;
// the prize claim (NET_SIC_get_contest_reward) is counted without an answer. Main thread of the
// server only.
class LoopbackContest {
public:
    // True when the request is one of these; the answers are appended.
    bool answer(uint32_t id, std::vector<Bytes>& answered);

    int32_t changes() const { return m_changes; }
    int32_t claims() const { return m_claims; }

private:
    Bytes list() const;

    int32_t m_changes = 0;
    int32_t m_claims = 0;
};
