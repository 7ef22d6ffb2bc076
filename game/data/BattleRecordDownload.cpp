#include "game/data/BattleRecordDownload.h"

#include <cstdint>

#include "engine/core/CCCommon.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"

namespace {

constexpr uint32_t kDefenceRequestBytes = 8;
constexpr uint32_t kAttackRequestBytes = 12;
// Both answers: the count at 8, the summaries from 12.
constexpr uint32_t kAnswerHead = 12;

bool send(const NetWriter& request) {
    return SimpleNetSession::instance()->send(request.bytes().data(), request.size());
}

// The summaries of an answer, all or none: false (logged) for a negative count or one whose
// summaries the message cannot hold, the count's size taken in 64 bits. Of more than keep
// summaries only the last keep are read.
bool readSummaries(const NetMsg& msg, const char* name, std::vector<BattleRecordSummary>& out,
                   size_t keep = SIZE_MAX) {
    const NetReader reader(msg);
    int32_t count = 0;
    if (!reader.i32At(8, count) || count < 0 ||
        kAnswerHead + uint64_t{BattleRecordSummary::kBytes} * static_cast<uint64_t>(count) >
            reader.size()) {
        CCLog("BattleRecordDownload: %s with %d summaries in %zu bytes; dropped", name, count,
              reader.size());
        return false;
    }
    const size_t first = static_cast<size_t>(count) > keep ? static_cast<size_t>(count) - keep : 0;
    out.resize(static_cast<size_t>(count) - first);
    for (size_t i = 0; i < out.size(); ++i)
        out[i].read(reader, kAnswerHead + (first + i) * BattleRecordSummary::kBytes);
    return true;
}

}  // namespace

BattleRecordDownload::BattleRecordDownload()
    : m_defenceWatch("the defence list", [this] { m_defenceState = kNeverAsked; }),
      m_attackWatch("the attack list") {
    subscribeAll(true);
}

BattleRecordDownload::~BattleRecordDownload() {
    subscribeAll(false);
}

void BattleRecordDownload::subscribeAll(bool on) {
    const NetSubscription<BattleRecordDownload> messages[] = {
        {"NET_SIS_combat_process", &BattleRecordDownload::onDefence,
         NetMsgSize::atLeast(kAnswerHead)},
        {"NET_SIS_get_attack_process", &BattleRecordDownload::onAttack,
         NetMsgSize::atLeast(kAnswerHead)},
    };
    NetDispatcher::instance()->setSubscribed(this, messages, on);
}

bool BattleRecordDownload::eraseAttackRecord(size_t index) {
    if (index >= m_attack.size()) return false;
    m_attack.erase(m_attack.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool BattleRecordDownload::markRevenged(size_t index) {
    if (index >= m_defence.size()) return false;
    m_defence[index].revenged = 1;
    return true;
}

void BattleRecordDownload::reset() {
    m_defence.clear();
    m_attack.clear();
    m_defenceState = kNeverAsked;
    m_defenceWatch.disarm();
    m_attackWatch.disarm();
    m_attackRefresh = 1;
    m_lastAttackTime = tagDWORDTime();
}

void BattleRecordDownload::request(int32_t list) {
    if (list == kDefenceRecords) {
        // An ask whose wait went with its director is asked again.
        const bool asked = m_defenceState == kAsked && m_defenceWatch.armed();
        if (m_defenceState == kAnswered || asked || !m_defence.empty()) return;
        if (send(NetWriter("NET_SIC_combat_process", kDefenceRequestBytes))) {
            m_defenceState = kAsked;
            m_defenceWatch.arm();
        }
        return;
    }
    if (attackPending() || !m_attackRefresh) return;
    NetWriter request("NET_SIC_get_attack_process", kAttackRequestBytes);
    request.u32At(8, m_attack.empty() ? 0 : m_lastAttackTime.value());
    if (send(request)) m_attackWatch.arm();
}

void BattleRecordDownload::onDefence(const NetMsg& msg, int) {
    std::vector<BattleRecordSummary> summaries;
    m_defenceWatch.disarm();
    if (!readSummaries(msg, "the defence list", summaries)) {
        m_defenceState = kNeverAsked;
        return;
    }
    m_defenceState = kAnswered;
    m_defence = std::move(summaries);
    GameEventBus::instance()->post(BattleRecordsChangedEvent(0));
}

void BattleRecordDownload::onAttack(const NetMsg& msg, int) {
    if (!attackPending()) {
        CCLog("BattleRecordDownload: an attack list nobody asked for; dropped");
        return;
    }
    std::vector<BattleRecordSummary> summaries;
    m_attackWatch.disarm();
    if (!readSummaries(msg, "the attack list", summaries, kMaxAttackRecords)) return;
    m_attackRefresh = 0;
    if (summaries.empty()) return;
    const bool first = m_attack.empty();
    m_attack.insert(m_attack.end(), summaries.begin(), summaries.end());
    // Past the server's own bound the newest replace the oldest, and the list is new to its
    // readers as a whole.
    const bool replaced = m_attack.size() > kMaxAttackRecords;
    if (replaced)
        m_attack.erase(m_attack.begin(),
                       m_attack.end() - static_cast<std::ptrdiff_t>(kMaxAttackRecords));
    m_lastAttackTime = m_attack.back().time;
    if (first || replaced)
        GameEventBus::instance()->post(BattleRecordsChangedEvent(1));
    else
        GameEventBus::instance()->post(ReplayDataReadyEvent());
}
