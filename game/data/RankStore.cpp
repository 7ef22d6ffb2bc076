/*
 * Receives the two ranking lists, checks and sorts them, and posts an event once each is stored.
 * The contest list is also asked for from here: its state turns to pending when the request goes
 * out, a watch runs alongside, and the answer or the timeout ends the wait.
 */
#include "game/data/RankStore.h"

#include <algorithm>

#include "engine/core/CCCommon.h"
#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"

namespace {

constexpr uint32_t kRankStoreHeaderBytes = 8;
constexpr size_t kRankStoreCountAt = 8;
constexpr size_t kRowIdAt = 0;
constexpr size_t kRowNameAt = 4;
constexpr size_t kRowPointsAt = 36;

const NetSubscription<RankStore> kRankStoreSubscriptions[] = {
    {"NET_SIS_get_rank", &RankStore::onRank, NetMsgSize::atLeast(RankStore::kListBytes)},
    {"NET_SIS_get_contest_rank", &RankStore::onContestRank,
     NetMsgSize::atLeast(RankStore::kListBytes)},
};

}  // namespace

RankStore::RankStore()
    : m_contestWatch("the contest rank", [this] {
          // Set before the session is given up, so that whatever follows from the loss already
          // finds no request pending.
          m_requestState = kNone;
          AnswerWatch::loseSilentSession("the contest rank");
      }) {
    NetDispatcher::instance()->setSubscribed(this, kRankStoreSubscriptions, true);
}

RankStore::~RankStore() {
    NetDispatcher::instance()->setSubscribed(this, kRankStoreSubscriptions, false);
}

bool RankStore::claimContestReward() {
    return PlayerState::instance()->send(
        NetWriter("NET_SIC_get_contest_reward", kRankStoreHeaderBytes));
}

bool RankStore::readList(const NetMsg& msg, std::vector<RankRow>& rows) {
    const NetReader reader(msg);
    uint32_t count = 0;
    reader.u32At(kRankStoreCountAt, count);
    // The sum is made in 64 bits, so a huge count cannot wrap round and pass. Three rows need 12 +
    // 3 * 40 = 132 bytes.
    if (kListBytes + uint64_t{kRowBytes} * count > msg.size()) {
        CCLog("ranking: the list counts %u rows in %u bytes; dropped", count, msg.size());
        return false;
    }
    rows.clear();
    rows.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = kListBytes + size_t{i} * kRowBytes;
        RankRow& row = rows[i];
        reader.u32At(at + kRowIdAt, row.playerId);
        reader.textAt(at + kRowNameAt, kNameBytes, row.name);
        reader.u32At(at + kRowPointsAt, row.points);
    }
    return true;
}

void RankStore::sortByPoints(std::vector<RankRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RankRow& a, const RankRow& b) { return a.points > b.points; });
}

void RankStore::onRank(const NetMsg& msg, int) {
    if (!readList(msg, m_rankRows)) return;
    sortByPoints(m_rankRows);
    m_rankState = kAnswered;
    GameEventBus::instance()->post(RankListEvent());
}

// A message that does not fit changes neither the old rows nor the state, so a pending request
// keeps waiting under its watch.
void RankStore::onContestRank(const NetMsg& msg, int) {
    std::vector<RankRow> rows;
    if (readList(msg, rows)) setContestRows(std::move(rows));
}

void RankStore::setContestRows(std::vector<RankRow> rows) {
    m_contestRows = std::move(rows);
    sortByPoints(m_contestRows);
    setRequestState(kAnswered);
    GameEventBus::instance()->post(ContestRankEvent());
}

void RankStore::requestContestRank() {
    // Counts the calls, including those that return below without sending.
    ++m_contestRankRequests;
    // A wait whose director went ended with it.
    if (m_requestState == kPending && m_contestWatch.armed()) return;
    if (PlayerState::instance()->send(NetWriter("NET_SIC_get_contest_rank", kRankStoreHeaderBytes)))
        setRequestState(kPending);
}

// Keeps the watch in step with the state: only pending leaves it armed.
void RankStore::setRequestState(uint8_t state) {
    m_requestState = state;
    if (state == kPending)
        m_contestWatch.arm();
    else
        m_contestWatch.disarm();
}

int32_t RankStore::ownRank() const {
    const uint32_t own = PlayerState::instance()->record().playerId();
    const size_t rows = std::min(m_contestRows.size(), kOwnRankRows);
    for (size_t i = 0; i < rows; ++i)
        if (m_contestRows[i].playerId == own) return static_cast<int32_t>(i + 1);
    return 0;
}

void RankStore::reset() {
    m_rankRows.clear();
    m_contestRows.clear();
    m_contestRankRequests = 0;
    // Goes through the setter to disarm the watch too; a timer left over from the old session
    // could otherwise strike during the next login.
    setRequestState(kNone);
    m_rankState = kNone;
}
