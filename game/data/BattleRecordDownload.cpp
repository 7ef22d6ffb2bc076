/*
 * Keeps two lists of battle summaries in step with the server and fetches the village of a chosen
 * summary for a replay. A list request goes out from request(), which arms that list's watch; the
 * handler of its answer disarms the watch, lets readSummaries check and unpack the message, stores
 * the result and posts an event. Village fetches take another path: they go through PlayerState,
 * and their answer is unpacked and posted without being stored here. Both lists, the defence state
 * and the refresh flag are shared by these steps, so the order in which they are tested and
 * changed matters.
 */
#include "game/data/BattleRecordDownload.h"

#include <cstdint>

#include "engine/core/CCCommon.h"
#include "game/data/BattleVillageReader.h"
#include "game/data/PlayerState.h"
#include "game/data/ReplayVillageEvent.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetMsgHeader.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"

namespace {

// The defence request is sent with no field written into it; the attack request carries one u32 at
// 8, the battle time to continue from.
constexpr uint32_t kDefenceRequestBytes = 8;
constexpr uint32_t kAttackRequestBytes = 12;
// Both answers: the count at 8, the summaries from 12.
constexpr uint32_t kAnswerHead = 12;
// The replay requests: a battle time at 8; the deletion's 0 (delete) at 8, the time at 12.
constexpr uint32_t kFetchBytes = 12;
constexpr uint32_t kDeleteBytes = 16;
constexpr uint32_t kDeleteFlag = 0;
// The village answers: three counts from 8, then the records.
constexpr size_t kVillageCountsAt = 8;
// Each name is both subscribed to and given to PlayerState as the awaited answer, so the two uses
// must stay the same string.
constexpr char kDefenceVillage[] = "NET_SIS_combat_process_build";
constexpr char kAttackVillage[] = "NET_SIS_get_attack_process_build";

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
    // The sign is tested before the cast to unsigned. When the count cannot be read it stays 0,
    // and that is what the log shows.
    if (!reader.i32At(8, count) || count < 0 ||
        kAnswerHead + uint64_t{BattleRecordSummary::kBytes} * static_cast<uint64_t>(count) >
            reader.size()) {
        CCLog("BattleRecordDownload: %s with %d summaries in %zu bytes; dropped", name, count,
              reader.size());
        return false;
    }
    // With 12 summaries and a keep of 10, first is 2 and summaries 2 to 11 are read; with 7, first
    // is 0 and all are read.
    const size_t first = static_cast<size_t>(count) > keep ? static_cast<size_t>(count) - keep : 0;
    out.resize(static_cast<size_t>(count) - first);
    for (size_t i = 0; i < out.size(); ++i)
        out[i].read(reader, kAnswerHead + (first + i) * BattleRecordSummary::kBytes);
    return true;
}

}  // namespace

// The defence list has a state beside its watch, so its watch gets a callback that puts the state
// back to kNeverAsked. The attack list's pending state is the watch's armed flag itself and needs
// no callback.
BattleRecordDownload::BattleRecordDownload()
    : m_defenceWatch("the defence list", [this] { m_defenceState = kNeverAsked; }),
      m_attackWatch("the attack list") {
    subscribeAll(true);
}

BattleRecordDownload::~BattleRecordDownload() {
    subscribeAll(false);
}

// One table serves both directions, so the destructor removes exactly what the constructor added.
void BattleRecordDownload::subscribeAll(bool on) {
    const NetSubscription<BattleRecordDownload> messages[] = {
        {"NET_SIS_combat_process", &BattleRecordDownload::onDefence,
         NetMsgSize::atLeast(kAnswerHead)},
        {"NET_SIS_get_attack_process", &BattleRecordDownload::onAttack,
         NetMsgSize::atLeast(kAnswerHead)},
        // Any size: a village that does not read is posted as such, so that its fetch ends.
        {kDefenceVillage, &BattleRecordDownload::onDefenceVillage,
         NetMsgSize::atLeast(NetMsgHeader::kBytes)},
        {kAttackVillage, &BattleRecordDownload::onAttackVillage,
         NetMsgSize::atLeast(NetMsgHeader::kBytes)},
    };
    NetDispatcher::instance()->setSubscribed(this, messages, on);
}

// m_lastAttackTime is left alone, so the next request still continues from the newest summary
// received, or from 0 once the list is empty. No event is posted here; the caller does that.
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

// The order matters: the time is read while the summary is still in the list, a failed send
// returns before anything changes, and the event follows the erase so that listeners find the
// shorter list.
bool BattleRecordDownload::deleteAttackRecord(size_t index) {
    if (index >= m_attack.size()) return false;
    NetWriter request("NET_SIC_save_attack_process", kDeleteBytes);
    request.u32At(8, kDeleteFlag);
    request.u32At(12, m_attack[index].time.value());
    if (!PlayerState::instance()->send(request)) return false;
    eraseAttackRecord(index);
    GameEventBus::instance()->post(BattleRecordsChangedEvent(1));
    return true;
}

const char* BattleRecordDownload::replayAnswer(bool attack) {
    return attack ? kAttackVillage : kDefenceVillage;
}

bool BattleRecordDownload::fetchReplay(size_t index, bool attack) {
    const std::vector<BattleRecordSummary>& list = attack ? m_attack : m_defence;
    PlayerState* state = PlayerState::instance();
    // The wait is looked up by answer name, so an open fetch of one list does not stop a fetch of
    // the other at this test. The posted event names the list but no index, which is why one list
    // has one fetch at a time.
    if (index >= list.size() || state->awaiting(replayAnswer(attack))) return false;
    NetWriter request(attack ? "NET_SIC_get_attack_process_build" : "NET_SIC_combat_process_build",
                      kFetchBytes);
    request.u32At(8, list[index].time.value());
    return state->ask(request, replayAnswer(attack), "the replay's village");
}

void BattleRecordDownload::onDefenceVillage(const NetMsg& msg, int) {
    postVillage(msg, false);
}

void BattleRecordDownload::onAttackVillage(const NetMsg& msg, int) {
    postVillage(msg, true);
}

void BattleRecordDownload::postVillage(const NetMsg& msg, bool attack) {
    std::vector<s_building_info> buildings;
    std::vector<s_plant_data> plants;
    std::vector<tagAnimal> animals;
    const NetReader reader(msg);
    const bool read =
        BattleVillageReader(reader).readVillage(kVillageCountsAt, buildings, plants, animals);
    if (!read) {
        // Refused, so that the replay's wait ends as one whose answer did not fit: told.
        CCLog("BattleRecordDownload: a replay's village that does not fit its message");
        msg.refuse();
    }
    // Posted after a failed read too, with read false, so a listener must look at that flag before
    // using the lists.
    GameEventBus::instance()->post(ReplayVillageEvent(attack, read, buildings, plants, animals));
}

// Disarming the attack watch also makes onAttack drop an answer still on its way from before the
// reset.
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
        // An answered list is not asked for again even if it came back empty.
        if (m_defenceState == kAnswered || asked || !m_defence.empty()) return;
        if (send(NetWriter("NET_SIC_combat_process", kDefenceRequestBytes))) {
            m_defenceState = kAsked;
            m_defenceWatch.arm();
        }
        return;
    }
    if (attackPending() || !m_attackRefresh) return;
    NetWriter request("NET_SIC_get_attack_process", kAttackRequestBytes);
    // An empty list asks from 0, a filled one from the time of its last summary.
    request.u32At(8, m_attack.empty() ? 0 : m_lastAttackTime.value());
    // m_attackRefresh stays set until a readable answer arrives, so a failed send or a lost answer
    // is retried by a later request.
    if (send(request)) m_attackWatch.arm();
}

void BattleRecordDownload::onDefence(const NetMsg& msg, int) {
    std::vector<BattleRecordSummary> summaries;
    // Disarmed before the answer is read, so an unreadable one ends the wait as well; m_defence
    // then keeps what it held.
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
    // Must come before the disarm below, which would make every answer look unasked.
    if (!attackPending()) {
        CCLog("BattleRecordDownload: an attack list nobody asked for; dropped");
        return;
    }
    std::vector<BattleRecordSummary> summaries;
    m_attackWatch.disarm();
    if (!readSummaries(msg, "the attack list", summaries, kMaxAttackRecords)) return;
    // Cleared for an empty page too: the server had nothing newer, and asking stops until
    // markAttackRefresh or reset.
    m_attackRefresh = 0;
    if (summaries.empty()) return;
    // Taken before the insert, after which the list is never empty.
    const bool first = m_attack.empty();
    m_attack.insert(m_attack.end(), summaries.begin(), summaries.end());
    // Past the server's own bound the newest replace the oldest, and the list is new to its
    // readers as a whole.
    const bool replaced = m_attack.size() > kMaxAttackRecords;
    // With 8 held and 5 arriving, the list grows to 13 and the first 3 go. The remaining indexes
    // shift, so this is posted as a changed list and not as an addition.
    if (replaced)
        m_attack.erase(m_attack.begin(),
                       m_attack.end() - static_cast<std::ptrdiff_t>(kMaxAttackRecords));
    m_lastAttackTime = m_attack.back().time;
    if (first || replaced)
        GameEventBus::instance()->post(BattleRecordsChangedEvent(1));
    else
        GameEventBus::instance()->post(ReplayDataReadyEvent());
}
