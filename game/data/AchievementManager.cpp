/*
 * Keeps the player's achievement records in step with the server and tells the screens through
 * events. A whole list rebuilds every record from the table and then lays the server's rows over
 * them; a single change updates one record. After either, closed records are tested for opening
 * and the claimable count is posted, in that order, because only open records are counted. A
 * finished building upgrade runs the same two steps. A claim only sends a request: the record
 * moves on when the server's change arrives.
 */
#include "game/data/AchievementManager.h"

#include "engine/core/CCCommon.h"
#include "game/data/AchievementData.h"
#include "game/data/PlayerState.h"
#include "game/data/achievementOpens.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"

namespace {

constexpr size_t kCountAt = 8;
// A row of the whole list, from its start; the id, step and progress of a change sit at the
// same offsets from byte 8.
constexpr size_t kIdAt = 0;
constexpr size_t kRowStepAt = 8;
constexpr size_t kRowProgressAt = 10;
// A change has its id at byte 8, its step at 8 + 4 = 12 and its progress at 8 + 6 = 14; the
// progress ends at byte 18, which is kChangeBytes.
constexpr size_t kChangeAt = 8;
constexpr size_t kChangeStepAt = 4;
constexpr size_t kChangeProgressAt = 6;
constexpr size_t kClaimIdAt = 8;

// The constructor and the destructor pass this same table, so what is subscribed is exactly what
// is removed.
const NetSubscription<AchievementManager> kSubscriptions[] = {
    {"NET_SIS_Send_Achievement_Data", &AchievementManager::onAchievementData,
     NetMsgSize::atLeast(AchievementManager::kListBytes)},
    {AchievementManager::kChangeAnswer, &AchievementManager::onAchievementChange,
     NetMsgSize::atLeast(AchievementManager::kChangeBytes)},
};

// True when the village holds a building of the kind that is built (level not 0).
bool hasBuilding(int32_t kind) {
    for (const auto& entry : PlayerState::instance()->buildings())
        if (entry.second.kind == kind && entry.second.level != 0) return true;
    return false;
}

}  // namespace

AchievementManager::AchievementManager() {
    NetDispatcher::instance()->setSubscribed(this, kSubscriptions, true);
    GameEventBus::instance()->subscribe(BuildingUpgradedEvent::kId, this,
                                        &AchievementManager::onBuildingUpgraded);
}

AchievementManager::~AchievementManager() {
    GameEventBus::instance()->unsubscribe(BuildingUpgradedEvent::kId, this,
                                          &AchievementManager::onBuildingUpgraded);
    NetDispatcher::instance()->setSubscribed(this, kSubscriptions, false);
}

// Every record restarts at step 0, and those with an opening condition are closed again. Callers
// must therefore run updateOpenStates() afterwards, which announces the openings anew. The ids
// come from the table itself, so find() cannot return null here.
void AchievementManager::resetRecords() {
    const AchievementData* table = AchievementData::instance();
    std::vector<int32_t> ids;
    table->collectIds(ids);
    m_records.clear();
    for (int32_t id : ids) m_records.emplace(id, AchievementRecord::fresh(*table->find(id)));
}

void AchievementManager::onAchievementData(const NetMsg& msg, int) {
    const NetReader reader(msg);
    uint32_t count = 0;
    reader.u32At(kCountAt, count);
    // Computed in 64 bits because a large count times 20 would wrap in 32 bits and pass the check.
    // Three rows, for example, need 16 + 3 * 20 = 76 bytes. The test comes before resetRecords(),
    // so a list that is too short leaves the present records untouched.
    const uint64_t needed = kListBytes + uint64_t{kListRowBytes} * count;
    if (needed > msg.size()) {
        CCLog("achievements: the list counts %u rows in %u bytes; dropped", count, msg.size());
        return;
    }
    resetRecords();
    const AchievementData* table = AchievementData::instance();
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = kListBytes + size_t{i} * kListRowBytes;
        uint32_t id = 0;
        int16_t step = 0;
        uint32_t progress = 0;
        reader.u32At(at + kIdAt, id);
        reader.i16At(at + kRowStepAt, step);
        reader.u32At(at + kRowProgressAt, progress);
        const auto found = m_records.find(static_cast<int32_t>(id));
        // Records exist just for the table's ids, so a row for an id the table lacks has nowhere
        // to go.
        if (found == m_records.end()) continue;
        if (!AchievementRecord::validStep(step)) {
            CCLog("achievements: achievement %u of the list has step %d; skipped", id, step);
            continue;
        }
        found->second.setProgress(*table->find(found->first), step, static_cast<int32_t>(progress));
    }
    // Runs after all rows are applied, because the opening test is handed the whole record map and
    // should not see it half filled.
    updateOpenStates();
    postClaimableCount();
}

void AchievementManager::onAchievementChange(const NetMsg& msg, int) {
    const NetReader reader(msg);
    uint32_t id = 0;
    int16_t step = 0;
    uint32_t progress = 0;
    // The dispatcher checked the size: the three fields lie inside.
    reader.u32At(kChangeAt + kIdAt, id);
    reader.i16At(kChangeAt + kChangeStepAt, step);
    reader.u32At(kChangeAt + kChangeProgressAt, progress);
    const auto found = m_records.find(static_cast<int32_t>(id));
    // Refusing the message makes the dispatcher report it as not fitting, which ends a waiting
    // claim as unanswered. An id without a record is not refused; it merely changes nothing.
    if (found != m_records.end() && !AchievementRecord::validStep(step)) {
        CCLog("achievements: the change of achievement %u has step %d; dropped", id, step);
        msg.refuse();
        return;
    }
    if (found != m_records.end()) {
        AchievementRecord& record = found->second;
        // Read before setProgress() overwrites the record, so that the done event marks only the
        // passage to claimable. With a target of 10, progress going from 8 to 10 posts it; going
        // from 10 to 12 does not.
        const bool wasClaimable = record.claimable();
        record.setProgress(*AchievementData::instance()->find(record.id), step,
                           static_cast<int32_t>(progress));
        // A closed record takes its new progress silently. If updateOpenStates() opens it below,
        // it is announced as opened instead.
        if (record.unlocked) {
            GameEventBus::instance()->post(AchievementStateEvent(0, record.id));
            if (record.claimable() && !wasClaimable)
                GameEventBus::instance()->post(AchievementDoneEvent(record.id));
        }
    }
    updateOpenStates();
    postClaimableCount();
}

bool AchievementManager::claim(int32_t id) {
    const AchievementRecord* record = find(id);
    // Only a missing or finished record stops the claim here; whether the target is reached is not
    // tested before sending.
    if (!record || record->finished()) return false;
    NetWriter request("NET_SIC_Get_Achievement_Award", kClaimBytes);
    request.u32At(kClaimIdAt, static_cast<uint32_t>(id));
    // The server also tells of other achievements' progress with the same message: a change of
    // another achievement is that news, applied, and the claim waits on for its own.
    return PlayerState::instance()->ask(
        request, kChangeAnswer, "the achievement claim", nullptr,
        AnswerEcho::u32(kChangeAt + kIdAt, static_cast<uint32_t>(id)).alsoNews());
}

const AchievementRecord* AchievementManager::find(int32_t id) const {
    const auto found = m_records.find(id);
    return found == m_records.end() ? nullptr : &found->second;
}

void AchievementManager::openIds(std::vector<int32_t>& ids) const {
    ids.clear();
    for (const auto& entry : m_records)
        if (entry.second.unlocked) ids.push_back(entry.first);
}

void AchievementManager::markOpenSeen() {
    const uint32_t player = PlayerState::instance()->record().playerId();
    // The seen ids belong to one player. When another has logged in, the old set is emptied before
    // his open records are added; for the same player the set only grows.
    if (player != m_seenBy) {
        m_seenOpen.clear();
        m_seenBy = player;
    }
    for (const auto& entry : m_records)
        if (entry.second.unlocked) m_seenOpen.insert(entry.first);
}

bool AchievementManager::openSeen(int32_t id) const {
    // The player is compared as well, because the set may still hold the previous player's ids
    // until markOpenSeen() runs for the new one.
    return m_seenBy == PlayerState::instance()->record().playerId() && m_seenOpen.count(id) != 0;
}

void AchievementManager::postClaimableCount() const {
    int32_t count = 0;
    for (const auto& entry : m_records)
        if (entry.second.unlocked && entry.second.claimable()) ++count;
    GameEventBus::instance()->post(AchievementCountEvent(count));
}

// A record only goes from closed to open here, and open ones are skipped, so each opening is
// posted once until the records are rebuilt.
void AchievementManager::updateOpenStates() {
    const AchievementData* table = AchievementData::instance();
    const int32_t lobbyLevel = PlayerState::instance()->lobbyLevel();
    for (auto& entry : m_records) {
        if (entry.second.unlocked) continue;
        const AchievementInfo* row = table->find(entry.first);
        if (!row || !achievementOpens(*row, lobbyLevel, hasBuilding, m_records)) continue;
        entry.second.unlocked = 1;
        GameEventBus::instance()->post(AchievementStateEvent(1, entry.first));
    }
}

// The upgrade can change the lobby level or the buildings that the conditions look at, so all
// closed records are tested again. One that opens may already be at its target, hence the new
// count.
void AchievementManager::onBuildingUpgraded(const GameEvent&) {
    updateOpenStates();
    postClaimableCount();
}
