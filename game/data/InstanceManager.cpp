/*
 * Keeps the player's campaign state: stars and remaining loot of each stage, open and award flags
 * of each group, the battles left and the switches of the timed modes. Server messages and bus
 * events change that state, and views learn of most changes through posted events. onInstanceData
 * builds both maps and sets m_loaded; until then onInstanceInfo and refillCheck do nothing.
 * openPasses must follow a change of stars, since it derives the flags other methods read.
 * Progress entries point into InstanceData's rows, so refreshRows has to run after that table is
 * reloaded.
 */
#include "game/data/InstanceManager.h"

#include <optional>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCCommon.h"
#include "game/data/ContestEntry.h"
#include "game/data/InstanceData.h"
#include "game/data/InstanceEvents.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"

namespace {

// NET_SIS_send_inst_data: the count at 8, the entries from 16, 19 bytes each.
constexpr size_t kInstanceManagerCountAt = 8;
constexpr size_t kEntriesAt = 16;
// An entry holds the id at 0 (2 bytes), stars at 2 (1 byte), then gold at 3, wood at 7 and meat at
// 11 (4 bytes each). That is 15 bytes; the last 4 are stepped over unread.
constexpr size_t kEntryBytes = 19;
constexpr uint32_t kHeaderBytes = 8;
constexpr float kRefillCheckInterval = 1.0f;
constexpr int32_t kDaySeconds = 86400;
// The countdowns look for the next window at most this many days ahead.
constexpr int32_t kDaysAhead = 7;
constexpr uint32_t kItemReward = 4;

void postInstanceManagerEvent(const GameEvent& event) {
    GameEventBus::instance()->post(event);
}

// Compares calendar dates, not a span of 24 hours: 23:59 and 00:01 two minutes later are different
// days.
bool sameDate(const tagDWORDTime& a, const tagDWORDTime& b) {
    return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

std::optional<OpenWindow> windowOn(bool meatHill, const tagDWORDTime& day) {
    const InstanceData* table = InstanceData::instance();
    return meatHill ? table->meatHillWindow(day) : table->yinglingdianWindow(day);
}

// Seconds from now to a later time; -1 when it is not later.
int32_t secondsUntil(const tagDWORDTime& later, const tagDWORDTime& now) {
    const int32_t seconds = tagDWORDTime::compare(later, now);
    return seconds > 0 ? seconds : -1;
}

}  // namespace

InstanceManager::InstanceManager() {
    subscribeAll(true);
    scheduleOnDirector();
}

// Undoes both registrations, since the bus, the dispatcher and the scheduler were given this
// object's address. The directorExists check keeps a late teardown from asking sharedDirector for
// a director that is already gone.
InstanceManager::~InstanceManager() {
    subscribeAll(false);
    if (CCDirector::directorExists())
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(InstanceManager::refillCheck), this);
}

void InstanceManager::scheduleOnDirector() {
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(InstanceManager::refillCheck), this, kRefillCheckInterval, false);
}

// One pair of tables serves both subscribing and unsubscribing, so an added handler is also
// removed again in the destructor.
void InstanceManager::subscribeAll(bool on) {
    const std::pair<GameEventId, void (InstanceManager::*)(const GameEvent&)> events[] = {
        {InstanceBattleStartedEvent::kId, &InstanceManager::onBattleStarted},
        {InstanceBattleBoughtEvent::kId, &InstanceManager::onBattleBought},
        {InstanceRecordValueEvent::kId, &InstanceManager::onRecordValue},
    };
    GameEventBus::instance()->setSubscribed(this, events, on);

    // The minimum sizes cover the fixed offsets the handlers read: 12 bytes for a 4-byte value at
    // 8, and 27 for a stage result whose last field starts at 23. A handler that reads further
    // needs a larger minimum here.
    const NetSubscription<InstanceManager> messages[] = {
        {"NET_SIS_send_inst_data", &InstanceManager::onInstanceData,
         NetMsgSize::atLeast(kInstanceManagerCountAt + 4)},
        {"NET_SIS_syn_inst_info", &InstanceManager::onInstanceInfo, NetMsgSize::atLeast(27)},
        {"NET_SIS_syn_combat_meat_hill_time", &InstanceManager::onMeatHillTime,
         NetMsgSize::atLeast(12)},
        {"NET_SIS_meat_hill_act_notify", &InstanceManager::onMeatHillSwitch,
         NetMsgSize::atLeast(12)},
        {"NET_SIS_yinglingdian_act_notify", &InstanceManager::onYinglingdianSwitch,
         NetMsgSize::atLeast(12)},
        {"NET_SIS_contest_open_notify", &InstanceManager::onContestSwitch, NetMsgSize::atLeast(12)},
        {"NET_SIS_sys_meat_hill_reward_id", &InstanceManager::onMeatHillRewardId,
         NetMsgSize::atLeast(12)},
        {"NET_SIS_set_inst_group_award_id", &InstanceManager::onGroupAwardId,
         NetMsgSize::atLeast(12)},
        {"NET_SIS_get_contest_data", &InstanceManager::onContestData,
         NetMsgSize::atLeast(ContestList::kBytes)},
    };
    NetDispatcher::instance()->setSubscribed(this, messages, on);
}

// --- Queries ----------------------------------------------------------------------------------

const InstanceProgress* InstanceManager::progressOf(int32_t id) const {
    const auto found = m_progress.find(id);
    return found == m_progress.end() ? nullptr : &found->second;
}

const GroupProgress* InstanceManager::groupOf(int32_t group) const {
    const auto found = m_groups.find(group);
    return found == m_groups.end() ? nullptr : &found->second;
}

// An untracked stage is closed and one without prerequisites is open. Otherwise a single
// prerequisite is enough, if it is open itself and has at least one star. The test uses the stored
// open flag instead of recursing, so the answer depends on openPasses having settled the earlier
// stages.
bool InstanceManager::isOpen(int32_t id) const {
    const InstanceProgress* stage = progressOf(id);
    if (!stage || stage->row->preIds.empty()) return stage != nullptr;
    for (int32_t pre : stage->row->preIds) {
        const InstanceProgress* before = progressOf(pre);
        if (before && before->stars >= 1 && before->open) return true;
    }
    return false;
}

int32_t InstanceManager::starSum(int32_t group) const {
    // groupInstances traps on a group without a row, so this check has to come first.
    if (!InstanceData::instance()->hasGroup(group)) return 0;
    int32_t sum = 0;
    for (int32_t id : InstanceData::instance()->groupInstances(group)) {
        const InstanceProgress* stage = progressOf(id);
        // Stars of a stage that is still closed do not count, which is why openPasses opens stages
        // before it judges groups.
        if (stage && stage->open) sum += stage->stars;
    }
    return sum;
}

bool InstanceManager::isFreshHunt() const {
    // The hunt is fresh while the meat hill is closed, or when the last recorded meat hill time is
    // not on today's server date.
    return !m_roshanOpen || !sameDate(m_meatHillTime, ServerClock::instance()->now());
}

int32_t InstanceManager::secondsToMeatHillChange() const {
    return secondsToChange(m_roshanOpen, true);
}

int32_t InstanceManager::secondsToYinglingdianChange() const {
    return secondsToChange(m_yinglingdianOpen, false);
}

// Gives the seconds to the next opening or closing, or -1 when there is none to show. With hours
// 12 to 14: closed at 10:00 gives 7200 to the start; open at 13:00 gives 3600 to the end; closed
// at 13:00 gives -1, as the window is running but the switch is off; closed at 15:00 looks to the
// following days, and a 12:00 start tomorrow gives 75600.
int32_t InstanceManager::secondsToChange(bool open, bool meatHill) const {
    const tagDWORDTime now = ServerClock::instance()->now();
    const auto nextWindow = [&]() -> int32_t {
        // Starts at tomorrow, because today was judged before. Seven days reach the same weekday
        // next week, so a mode with one opening day a week is still found.
        for (int32_t days = 1; days <= kDaysAhead; ++days) {
            tagDWORDTime day;
            tagDWORDTime::addSeconds(day, now, static_cast<uint32_t>(days * kDaySeconds));
            if (const auto later = windowOn(meatHill, day)) return secondsUntil(later->start, now);
        }
        return -1;
    };
    const std::optional<OpenWindow> today = windowOn(meatHill, now);
    // With no window today an open mode has no known end, hence -1; a closed one counts to the
    // next day that has a window.
    if (!today) return open ? -1 : nextWindow();
    if (open) return secondsUntil(today->end, now);
    if (const int32_t toStart = secondsUntil(today->start, now); toStart > 0) return toStart;
    if (secondsUntil(today->end, now) > 0) return -1;
    return nextWindow();
}

// --- Requests ---------------------------------------------------------------------------------

void InstanceManager::tryEnterStage(int32_t id, int32_t meatHill) {
    if (meatHill == 1) {
        // The meat hill is refused only when its switch is off and the record's open time is also
        // 0; either one alone lets the player in. The stage branch asks isOpen instead.
        if (!m_roshanOpen &&
            PlayerState::instance()->record().u32At(PlayerRecord::kMeatHillOpenTime) == 0) {
            postInstanceManagerEvent(NoticeTextEvent("roshan_warning", 0));
            return;
        }
    } else if (!isOpen(id)) {
        return;
    }
    // Nothing is deducted here. The count drops in onBattleStarted, once a battle has really
    // begun.
    if (m_battleCount >= 1)
        postInstanceManagerEvent(TranscriptConfirmEvent(id, meatHill));
    else
        postInstanceManagerEvent(ShowTranscriptPromptEvent(id, meatHill));
}

void InstanceManager::claimGroupAward(int32_t group) {
    // m_awardPending set means that a claim may go ahead. It is cleared when the award box is
    // shown, so further taps do nothing until onGroupAwardId or reset sets it again.
    if (!m_awardPending) return;
    // Awards are taken in group order: while m_awardGroupId is 2, asking for group 3 only brings
    // the notice.
    if (group > m_awardGroupId) {
        postInstanceManagerEvent(NoticeTextEvent("group_reward_in_oder", 0));
        return;
    }
    const GroupProgress* progress = groupOf(group);
    if (!progress) {
        CCLog("InstanceManager: the award of group %d, which has no progress", group);
        return;
    }
    if (!progress->awardReached) return;
    postInstanceManagerEvent(ShowGroupAwardEvent(group));
    m_awardPending = false;
}

// A reload of the table leaves the stored row pointers dangling. Each is replaced by a fresh
// lookup by id without being read, and entries whose row is gone are erased, so that other methods
// can use row without a null check.
void InstanceManager::refreshRows() {
    const InstanceData* table = InstanceData::instance();
    for (auto stage = m_progress.begin(); stage != m_progress.end();) {
        stage->second.row = table->findInstance(stage->first);
        if (stage->second.row) {
            ++stage;
            continue;
        }
        CCLog("InstanceManager: stage %d left the instance table; dropped", stage->first);
        // erase returns the following entry, so the iterator is advanced only in the branch that
        // keeps the stage.
        stage = m_progress.erase(stage);
    }
    for (auto group = m_groups.begin(); group != m_groups.end();) {
        group->second.row = table->findGroup(group->first);
        if (group->second.row) {
            ++group;
            continue;
        }
        CCLog("InstanceManager: group %d left the instance table; dropped", group->first);
        group = m_groups.erase(group);
    }
}

void InstanceManager::reset() {
    m_lastRefillTime = tagDWORDTime();
    m_battleCount = 0;
    m_roshanOpen = false;
    m_yinglingdianOpen = false;
    m_contestOpen = false;
    m_progress.clear();
    m_awardPending = true;
    m_awardGroupId = 1;
    // Stops refillCheck and stage results from acting until the next instance data arrives.
    m_loaded = false;
    m_recordValue = 0;
    // The hub keeps the contest's opponents across its openings; a new login asks afresh.
    GameEventBus::instance()->post(ContestListResetEvent());
}

// --- Messages ---------------------------------------------------------------------------------

void InstanceManager::onInstanceData(const NetMsg& msg, int) {
    const NetReader r(msg);
    int32_t count = 0;
    r.i32At(kInstanceManagerCountAt, count);
    // The order of the tests matters: a negative count must not reach the cast, and a size below
    // 16 would wrap in the unsigned subtraction. Two entries need 16 + 38 = 54 bytes; with 53, 37
    // / 19 gives 1 and the message is dropped. Nothing has been cleared yet, so the old progress
    // survives.
    if (count < 0 || r.size() < kEntriesAt ||
        (r.size() - kEntriesAt) / kEntryBytes < static_cast<size_t>(count)) {
        CCLog("InstanceManager: instance data of %d entries in %zu bytes; dropped", count,
              r.size());
        return;
    }
    const InstanceData* table = InstanceData::instance();
    m_groups.clear();
    for (const auto& [id, row] : table->groups()) m_groups[id] = GroupProgress{&row, false, false};
    m_progress.clear();
    // Stages start closed, with no stars and the table's full loot; the message's entries then
    // overwrite those they name. A stage without an entry keeps these defaults and stays unsynced.
    for (int32_t id = 1; id <= table->instanceCount(); ++id)
        if (const InstanceRow* row = table->findInstance(id))
            m_progress[id] =
                InstanceProgress{row, 0, row->wood, row->gold, row->meat, false, false};
    for (int32_t i = 0; i < count; ++i) {
        const size_t at = kEntriesAt + static_cast<size_t>(i) * kEntryBytes;
        int16_t id = 0;
        uint8_t stars = 0;
        int32_t gold = 0, wood = 0, meat = 0;
        r.i16At(at, id);
        r.u8At(at + 2, stars);
        r.i32At(at + 3, gold);
        r.i32At(at + 7, wood);
        r.i32At(at + 11, meat);
        const auto stage = m_progress.find(id);
        if (stage == m_progress.end()) {
            CCLog("InstanceManager: instance data names stage %d, which is not tracked", id);
            continue;
        }
        stage->second.stars = stars;
        stage->second.gold = gold;
        stage->second.wood = wood;
        stage->second.meat = meat;
        stage->second.synced = true;
    }
    // Runs after all entries are in, because a stage's prerequisites may come later in the message
    // than the stage itself.
    openPasses();
    const PlayerRecord& record = PlayerState::instance()->record();
    m_lastRefillTime = record.timeAt(PlayerRecord::kInstanceRefillTime);
    // The record stores battles used, not battles left: 2 used leaves kFullBattles - 2.
    m_battleCount = kFullBattles - record.i32At(PlayerRecord::kInstanceBattlesUsed);
    m_meatHillTime = record.timeAt(PlayerRecord::kMeatHillTime);
    m_roshanOpen = record.i32At(PlayerRecord::kMeatHillSwitch) != 0;
    m_yinglingdianOpen = record.i32At(PlayerRecord::kYinglingdianSwitch) != 0;
    m_contestOpen = record.i32At(PlayerRecord::kContestSwitch) != 0;
    m_loaded = true;
    postInstanceManagerEvent(InstanceDataChangedEvent());
}

// Stages come first, in ascending id, so a prerequisite with a lower id is already settled when it
// is looked at. An open stage is never closed here, while both group flags are worked out anew on
// each call.
void InstanceManager::openPasses() {
    for (auto& [id, stage] : m_progress)
        if (!stage.open) stage.open = isOpen(id);
    const InstanceData* table = InstanceData::instance();
    for (auto& [id, group] : m_groups) {
        const int32_t opener = group.row->openGroup;
        // A group is open when it names no opener, when its opener has no row, or when the opener
        // has enough stars: with openStar 30, a sum of 29 keeps it closed and 30 opens it.
        group.open =
            opener == 0 || !table->hasGroup(opener) || starSum(opener) >= group.row->openStar;
        group.awardReached = starSum(id) >= group.row->awardStar;
    }
}

// Takes the result of one stage. The values replace the stored ones and are not added to them. The
// battle given back for three stars is granted only below kFullBattles, so it cannot lift the
// count above full.
void InstanceManager::onInstanceInfo(const NetMsg& msg, int) {
    if (!m_loaded) return;
    const NetReader r(msg);
    int16_t id = 0;
    uint8_t stars = 0;
    int32_t gold = 0, wood = 0, meat = 0;
    r.i16At(12, id);
    r.u8At(14, stars);
    r.i32At(15, gold);
    r.i32At(19, wood);
    r.i32At(23, meat);
    const auto found = m_progress.find(id);
    if (found == m_progress.end()) {
        CCLog("InstanceManager: a result of stage %d, which is not tracked; dropped", id);
        return;
    }
    InstanceProgress& stage = found->second;
    stage.stars = stars;
    stage.gold = gold;
    stage.wood = wood;
    stage.meat = meat;
    stage.synced = true;
    // The new stars can open later stages and groups or complete an award, so the flags are
    // renewed before listeners are told.
    openPasses();
    // A three-star result on an ordinary stage gives the battle back.
    if (stars == 3 && m_battleCount <= kFullBattles - 1 && !stage.row->isMeatHill &&
        !stage.row->isYinglingdian)
        ++m_battleCount;
    postInstanceManagerEvent(InstanceDataChangedEvent());
}

void InstanceManager::onMeatHillTime(const NetMsg& msg, int) {
    uint32_t value = 0;
    NetReader(msg).u32At(8, value);
    const tagDWORDTime time = tagDWORDTime::fromValue(value);
    // Must be tested before m_meatHillTime is overwritten below. A second message on the same date
    // leaves the hunt's remaining meat alone.
    if (!sameDate(time, m_meatHillTime)) {
        // A new day's hunt holds its full meat again.
        const MeatHillRow* hunt =
            InstanceData::instance()->meatHillFor(PlayerState::instance()->lobbyLevel());
        const auto stage = hunt ? m_progress.find(hunt->instanceId) : m_progress.end();
        if (stage != m_progress.end())
            stage->second.meat = stage->second.row->meat;
        else
            CCLog("InstanceManager: no hunt is tracked for this lobby level");
    }
    m_meatHillTime = time;
    postInstanceManagerEvent(MeatHillChangedEvent());
}

void InstanceManager::onMeatHillSwitch(const NetMsg& msg, int) {
    uint32_t value = 0;
    NetReader(msg).u32At(8, value);
    m_roshanOpen = value != 0;
    postInstanceManagerEvent(MeatHillChangedEvent());
}

void InstanceManager::onYinglingdianSwitch(const NetMsg& msg, int) {
    uint32_t value = 0;
    NetReader(msg).u32At(8, value);
    // No event is posted here, unlike for the meat hill; the new value shows at the next
    // secondsToYinglingdianChange.
    m_yinglingdianOpen = value != 0;
}

void InstanceManager::onContestSwitch(const NetMsg& msg, int) {
    uint32_t value = 0;
    NetReader(msg).u32At(8, value);
    m_contestOpen = value != 0;
}

void InstanceManager::onMeatHillRewardId(const NetMsg& msg, int) {
    uint32_t value = 0;
    NetReader(msg).u32At(8, value);
    // Kept in the player record, not in this class, so reset does not touch it.
    PlayerState::instance()->record().setU32At(PlayerRecord::kMeatHillRewardId, value);
}

void InstanceManager::onGroupAwardId(const NetMsg& msg, int) {
    uint32_t value = 0;
    NetReader(msg).u32At(8, value);
    const int32_t next = static_cast<int32_t>(value);
    // m_awardGroupId still names the group just claimed, so its items are given before the id
    // moves on. If it is 3 and the message says 4, group 3's items are added and its details shown
    // as next - 1. Only item rewards are added here; gold, wood, meat and diamonds are passed
    // over.
    if (const InstanceGroupRow* done = InstanceData::instance()->findGroup(m_awardGroupId)) {
        for (const GroupReward& reward : done->rewards)
            if (reward.type == kItemReward && reward.amount != 0)
                ItemManager::instance()->addItem(reward.itemId, reward.amount);
    } else {
        CCLog("InstanceManager: the award of group %d has no row; no items given", m_awardGroupId);
    }
    m_awardGroupId = next;
    m_awardPending = true;
    postInstanceManagerEvent(InstanceGroupDetailEvent(true, next - 1));
    postInstanceManagerEvent(InstanceDataChangedEvent());
}

// --- Battles and the refill -------------------------------------------------------------------

void InstanceManager::onBattleStarted(const GameEvent&) {
    if (m_battleCount <= 0) {
        CCLog("InstanceManager: an instance battle began with no battle left");
        return;
    }
    // The refill clock starts only on the step from full to one below. Later battles leave it
    // running, so they do not push back a refill already under way.
    if (--m_battleCount == kFullBattles - 1) m_lastRefillTime = ServerClock::instance()->now();
}

void InstanceManager::onBattleBought(const GameEvent&) {
    // Has no upper limit: a bought battle may lift the count above kFullBattles, and refillCheck
    // then rests until it falls below full.
    ++m_battleCount;
}

void InstanceManager::onRecordValue(const GameEvent& event) {
    // The cast holds because this handler is subscribed only under InstanceRecordValueEvent::kId.
    const auto& value = static_cast<const InstanceRecordValueEvent&>(event);
    const auto stage = m_progress.find(value.instanceId);
    if (stage == m_progress.end()) {
        CCLog("InstanceManager: the meat of stage %d, which is not tracked", value.instanceId);
        return;
    }
    stage->second.meat = value.value;
}

// Called about once a second. While the count is below full, it adds one battle when
// kRefillSeconds have passed since m_lastRefillTime.
void InstanceManager::refillCheck(float) {
    if (!m_loaded || m_battleCount > kFullBattles - 1) return;
    const tagDWORDTime now = ServerClock::instance()->now();
    const int32_t elapsed = tagDWORDTime::compare(now, m_lastRefillTime);
    if (elapsed < kRefillSeconds) {
        // A check that finds the period still running re-arms the request for the next refill.
        m_refillSent = false;
        return;
    }
    ++m_battleCount;
    // The server is told once per refill: the flag blocks another request until a check has found
    // the period running again.
    if (!m_refillSent) {
        PlayerState::instance()->send(NetWriter("NET_SIC_update_inst_combat_num", kHeaderBytes));
        m_refillSent = true;
    }
    // The next period counts from now, so time beyond kRefillSeconds is not carried over.
    m_lastRefillTime = now;
}
