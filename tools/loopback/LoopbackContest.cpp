/*
 * Recognises three contest requests by their hashed names and leaves all others to the caller. The
 * list depends on the change count alone, so asking twice without a refresh gives the same bytes.
 */
#include "tools/loopback/LoopbackContest.h"

#include <string>

#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tools/loopback/LoopbackOpponent.h"

namespace {
// The header's 8 bytes, the change count's 4 and five entries of 52 bytes: 12 + 260 = 272.
constexpr uint32_t kContestListBytes = 272;
constexpr size_t kEntryBytes = 52;
constexpr size_t kEntries = 5;
constexpr size_t kNameBytes = 32;
}  // namespace

bool LoopbackContest::answer(uint32_t id, std::vector<Bytes>& answered) {
    if (id == messageId("NET_SIC_get_contest_data")) {
        answered.push_back(list());
        return true;
    }
    if (id == messageId("NET_SIC_contest_refresh")) {
        ++m_changes;
        answered.push_back(list());
        return true;
    }
    if (id == messageId("NET_SIC_get_contest_reward")) {
        ++m_claims;
        return true;
    }
    return false;
}

// Opponent k of a list: id 7001 + 10 x changes + k, "Rival <k>", k - 1 stars (none for the
// first two), medals 30 + 10 k and items 5 + k.
Bytes LoopbackContest::list() const {
    NetWriter answer("NET_SIS_get_contest_data", kContestListBytes);
    answer.i32At(8, m_changes);
    for (size_t k = 0; k < kEntries; ++k) {
        const size_t at = 12 + k * kEntryBytes;
        const int32_t n = static_cast<int32_t>(k);
        // Ten ids a change for five entries, so no two lists share an id: 7001 to 7005 at first,
        // 7011 to 7015 after one change.
        answer.u32At(at, kLoopbackOpponentId + static_cast<uint32_t>(10 * m_changes + n));
        answer.textAt(at + 8, kNameBytes, "Rival " + std::to_string(k + 1));
        answer.i32At(at + 40, n > 1 ? n - 1 : 0);
        answer.i32At(at + 44, 30 + 10 * n);
        answer.i32At(at + 48, 5 + n);
    }
    return answer.bytes();
}
