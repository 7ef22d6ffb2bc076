#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/AnswerWatch.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/f_singleton.h"

class NetMsg;

// One row of a ranking: a player and his points.
struct RankRow {
    uint32_t playerId = 0;
    std::string name;
    uint32_t points = 0;
};

// The ranking lists the game server publishes: the general ranking and the contest ranking,
// each sorted by points, highest first, with its state (0 none, 1 pending, 2 received). It
// sends the contest rank request and posts RankListEvent and ContestRankEvent when a list
// arrives. Start-up makes it; it handles its two messages from construction to destruction.
// Main thread only.
class RankStore : public f_singleton<RankStore, static_instance_policy>, public ClientStateHolder {
public:
    enum RequestState : uint8_t { kNone = 0, kPending = 1, kAnswered = 2 };
    // Either list: the count, then the rows.
    static constexpr uint32_t kListBytes = 12;
    static constexpr uint32_t kRowBytes = 40;
    static constexpr size_t kNameBytes = 32;
    // The player's own rank is looked for among the first rows of the contest list only.
    static constexpr size_t kOwnRankRows = 200;

    RankStore();
    ~RankStore() override;

    // The two lists; registered under "NET_SIS_get_rank" and "NET_SIS_get_contest_rank".
    void onRank(const NetMsg& msg, int);
    void onContestRank(const NetMsg& msg, int);

    // Sends NET_SIC_get_contest_rank unless a request is pending; pending once it went out,
    // for AnswerWatch::kTimeoutSeconds at most: a request still unanswered then is given up
    // (the state goes back to none, so that the next one goes out) and the silent server taken
    // for a lost connection.
    void requestContestRank();
    int contestRankRequests() const { return m_contestRankRequests; }
    // The prize box's claim of the contest prize (NET_SIC_get_contest_reward). The server answers
    // it with no message of its own, so nothing waits for it. False when it could not go out.
    static bool claimContestReward();
    // The contest list's state.
    uint8_t requestState() const { return m_requestState; }
    void setRequestState(uint8_t state);
    uint8_t rankState() const { return m_rankState; }

    const std::vector<RankRow>& rankRows() const { return m_rankRows; }
    const std::vector<RankRow>& contestRows() const { return m_contestRows; }
    // The player's 1-based place among the first kOwnRankRows rows of the contest list; 0 when
    // he is not there.
    int32_t ownRank() const;

    // Takes the rows as the contest list, sorted; the list is answered and ContestRankEvent
    // posted.
    void setContestRows(std::vector<RankRow> rows);

    // Rows sorted highest points first; rows of equal points keep their order.
    static void sortByPoints(std::vector<RankRow>& rows);

    // Nothing asked or received, before a new login.
    void reset() override;

private:
    // The message's rows into the list; false, the list kept, when they do not fit.
    static bool readList(const NetMsg& msg, std::vector<RankRow>& rows);

    std::vector<RankRow> m_rankRows;
    std::vector<RankRow> m_contestRows;
    int m_contestRankRequests = 0;
    uint8_t m_requestState = kNone;
    uint8_t m_rankState = kNone;
    AnswerWatch m_contestWatch;  // armed while the contest list is pending
};
