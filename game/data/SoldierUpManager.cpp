/*
 * Runs the soldier research from the server's login message to its end. A start comes from the
 * research panel, directly or through the exchange box's event, and pays, sends the request and
 * marks the type as running. The end comes from the timer or from a diamond payment, and both ways
 * report to the server and then raise the level in complete. The running type and its start time
 * are the shared state that the checks, prices and events rest on; -1 means that nothing runs.
 * Buildings and soldier tables must be in place before load, which derives the laboratory and the
 * highest unlocked type from them.
 */
#include "game/data/SoldierUpManager.h"

#include <algorithm>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCCommon.h"
#include "game/data/Cost.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/SoldierData.h"
#include "game/data/UpgradeSoldierData.h"
#include "game/data/finishNowDiamonds.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"

namespace {

// The fixed parts of the two research requests; the start is followed by its gold pairs.
constexpr uint32_t kStartBytes = 14;
// The last field sendEnd writes starts at byte 18 and takes 4, which gives 22.
constexpr uint32_t kEndBytes = 22;
// Where the research message keeps its fields.
constexpr size_t kStartOffset = 8;
constexpr size_t kResearchingOffset = 12;
// Two bytes per type: type 11 sits at 14 + 2 * 11 = 36 and ends at 38, which is kInfoBytes.
constexpr size_t kLevelsOffset = 14;
// How often the research is checked, in seconds.
constexpr float kSoldierUpManagerTickSeconds = 1.0f;

void postSoldierUpManagerEvent(const GameEvent& event) {
    GameEventBus::instance()->post(event);
}

}  // namespace

SoldierUpManager::SoldierUpManager() {
    subscribeAll(true);
    scheduleOnDirector();
}

// The bus and the scheduler both hold this object's pointer, so both must let go of it here. The
// director may already be gone, hence the test before it is used.
SoldierUpManager::~SoldierUpManager() {
    subscribeAll(false);
    if (CCDirector::directorExists())
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(SoldierUpManager::tick), this);
}

void SoldierUpManager::scheduleOnDirector() {
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(SoldierUpManager::tick), this, kSoldierUpManagerTickSeconds, false);
}

// One list serves both directions, so whatever the constructor subscribes the destructor removes.
void SoldierUpManager::subscribeAll(bool on) {
    GameEventBus* bus = GameEventBus::instance();
    const std::pair<GameEventId, void (SoldierUpManager::*)(const GameEvent&)> events[] = {
        {BuildingUpgradedEvent::kId, &SoldierUpManager::onBuildingUpgraded},
        {doUpgradeSoldierEvent::kId, &SoldierUpManager::onDoUpgradeSoldier},
        {FinishNowResultEvent::kId, &SoldierUpManager::onFinishNowResult},
    };
    bus->setSubscribed(this, events, on);
}

bool SoldierUpManager::load(const NetMsg& msg) {
    NetReader r(msg);
    uint32_t start = 0;
    int16_t researching = 0;
    // Everything that can fail is read into locals first, so a short message leaves the present
    // state untouched.
    if (!r.holds(0, kInfoBytes) || !r.u32At(kStartOffset, start) ||
        !r.i16At(kResearchingOffset, researching)) {
        CCLog("SoldierUpManager: research message of %u bytes, %u needed; dropped", msg.size(),
              kInfoBytes);
        return false;
    }
    m_start = tagDWORDTime::fromValue(start);
    m_researching = researching;
    m_levels.clear();
    for (int32_t type = 0; type < SoldierData::kTypeCount; ++type) {
        int16_t level = 0;
        r.i16At(kLevelsOffset + 2 * static_cast<size_t>(type), level);
        // A level of 0 is not stored; soldierLevel then answers 1 for that type.
        if (level != 0) m_levels[type] = level;
    }
    recomputeMaxUnlockedType();
    const PlayerState* state = PlayerState::instance();
    const s_building_info* lab =
        state->researchLabId == -1
            ? nullptr
            : state->findBuilding(static_cast<uint32_t>(state->researchLabId));
    // A laboratory still at level 0 counts as none. With -1 here, tick ends no research and
    // tryStartResearch refuses, until onBuildingUpgraded sees the building reach level 1.
    m_labId = lab != nullptr && lab->level > 0 ? state->researchLabId : -1;
    m_brokenLogged = false;
    m_loaded = true;
    return true;
}

// Reached directly from tryStartResearch or later through the exchange box's event. In the second
// case time has passed, so the running research, the next level and the gold are all tested again
// here.
void SoldierUpManager::start(int32_t type, int32_t buildingId) {
    if (m_researching != -1) {
        CCLog("SoldierUpManager: research of type %d asked while type %d runs; ignored", type,
              m_researching);
        return;
    }
    const int32_t next = soldierLevel(type) + 1;
    const UpgradeSoldierType* row = UpgradeSoldierData::instance()->find(type);
    if (row == nullptr || !row->reaches(next)) {
        CCLog("SoldierUpManager: soldier type %d has no research level %d; nothing started", type,
              next);
        return;
    }
    ResourceChanges changes;
    // The cost is looked up by the level the type has now, not the one it will reach: going from 3
    // to 4 asks for 3, just as tryStartResearch does.
    const Cost cost = Cost::ofResearch(type, next - 1);
    // spend fills changes, which both sizes the request and forms its tail, so it must come before
    // the request is built.
    if (!ResourceMgr::instance()->spend(cost.resource, cost.amount, changes)) return;
    // Paid is paid: the request goes out even when no storage changed.
    NetWriter request("NET_SIC_uplevel_privates_research",
                      static_cast<uint32_t>(kStartBytes + kChangePairBytes * changes.size()));
    request.u32At(8, static_cast<uint32_t>(buildingId));
    request.i16At(12, static_cast<int16_t>(type));
    writeChanges(request, kStartBytes, changes);
    PlayerState::instance()->send(request);

    m_researching = type;
    // The end is counted from this moment on the server clock, with the duration taken from the
    // table.
    m_start = ServerClock::instance()->now();
    m_brokenLogged = false;
    postSoldierUpManagerEvent(SoldierResearchStartedEvent(type));
}

// The price is worked out anew at the moment of payment, so it follows the time left now and not
// an amount shown earlier.
void SoldierUpManager::finishNow() {
    if (m_researching == -1) return;
    const int32_t price = finishNowPrice();
    ResourceMgr* resources = ResourceMgr::instance();
    ResourceChanges paid;
    if (!resources->isEnough(ResourceMgr::kDiamonds, price, true) ||
        !resources->spend(ResourceMgr::kDiamonds, price, paid))
        return;
    // Must precede complete, which clears the type that sendEnd writes into the request.
    sendEnd(price, 1);
    complete();
}

void SoldierUpManager::reset() {
    m_levels.clear();
    m_researching = -1;
    m_start = tagDWORDTime();
    m_loaded = false;
    m_labId = -1;
    m_maxUnlockedType = 0;
    menuRefreshPending = 0;
    m_brokenLogged = false;
}

int32_t SoldierUpManager::soldierLevel(int32_t type) const {
    const auto found = m_levels.find(type);
    return found == m_levels.end() ? 1 : found->second;
}

bool SoldierUpManager::isTopLevel(int32_t type) const {
    const UpgradeSoldierType* row = UpgradeSoldierData::instance()->find(type);
    return row == nullptr || !row->reaches(soldierLevel(type) + 1);
}

// The first test that matches decides: a locked type reports kLocked even if its laboratory is too
// low as well. A missing laboratory counts as level 0.
SoldierUpManager::ResearchState SoldierUpManager::researchState(int32_t type) const {
    if (type > m_maxUnlockedType) return kLocked;
    if (isTopLevel(type)) return kTopLevel;
    const PlayerState* state = PlayerState::instance();
    const s_building_info* lab =
        state->researchLabId == -1
            ? nullptr
            : state->findBuilding(static_cast<uint32_t>(state->researchLabId));
    const int32_t labLevel = lab == nullptr ? 0 : lab->level;
    if (labLevel < UpgradeSoldierData::instance()->researchLevel(type, soldierLevel(type) + 1))
        return kLabTooLow;
    return researchRuns() && m_researching == type ? kUnderResearch : kCanResearch;
}

bool SoldierUpManager::tryStartResearch(int32_t type) {
    // researchRuns is asked separately because researchState gives kCanResearch for a type while a
    // different one is being researched.
    if (m_labId == -1 || researchRuns() || researchState(type) != kCanResearch) return false;
    const Cost cost = Cost::ofResearch(type, soldierLevel(type));
    ResourceMgr* resources = ResourceMgr::instance();
    if (resources->isEnough(cost.resource, cost.amount, false)) {
        start(type, m_labId);
    } else {
        int32_t shortfall = 0, price = 0;
        if (!resources->exchangeCost(cost.resource, cost.amount, shortfall, price)) return false;
        // Nothing is paid or started yet: the event handed over here carries the type and the
        // building, and onDoUpgradeSoldier passes them to start when it arrives.
        ExchangeWaiter::instance()->open(
            doUpgradeSoldierEvent(type, m_labId),
            ExchangeRequest{"notice", cost.resource, price, shortfall});
    }
    menuRefreshPending = 1;
    return true;
}

const UpgradeSoldierType* SoldierUpManager::runningRow() const {
    if (m_researching == -1) return nullptr;
    const UpgradeSoldierType* row = UpgradeSoldierData::instance()->find(m_researching);
    return row != nullptr && row->reaches(soldierLevel(m_researching) + 1) ? row : nullptr;
}

// Needs a row from runningRow, which has checked that the next level exists. The index is that
// next level itself: a type at level 3 reads levels[4].
tagDWORDTime SoldierUpManager::endTime(const UpgradeSoldierType& row) const {
    const int32_t seconds =
        row.levels[static_cast<size_t>(soldierLevel(m_researching) + 1)].uplevel_time;
    tagDWORDTime end;
    // Clamped before the cast, since a negative time would turn into a huge unsigned one.
    tagDWORDTime::addSeconds(end, m_start, static_cast<uint32_t>(std::max(0, seconds)));
    return end;
}

int32_t SoldierUpManager::remainingSeconds() const {
    const UpgradeSoldierType* row = runningRow();
    if (row == nullptr || m_start == tagDWORDTime()) return 0;
    // With a start at second 1000, a duration of 600 and a clock at 1450, 150 seconds remain; past
    // 1600 the result stays 0.
    return std::max(0, tagDWORDTime::compare(endTime(*row), ServerClock::instance()->now()));
}

int32_t SoldierUpManager::finishNowPrice() const {
    return finishNowDiamonds(remainingSeconds());
}

void SoldierUpManager::tick(float) {
    if (m_labId == -1 || !m_loaded || m_start == tagDWORDTime() || m_researching == -1) return;
    const UpgradeSoldierType* row = runningRow();
    // m_brokenLogged keeps this to one log line instead of one each second; load, start and reset
    // arm it again.
    if (row == nullptr) {
        // The server's levels lie outside the table: the research cannot end here.
        if (!m_brokenLogged)
            CCLog("SoldierUpManager: running research of type %d at level %d has no next level",
                  m_researching, soldierLevel(m_researching));
        m_brokenLogged = true;
        return;
    }
    if (tagDWORDTime::compare(ServerClock::instance()->now(), endTime(*row)) < 0) return;
    // Zero diamonds and a zero flag mark an end by time, where finishNow sends its price and 1.
    // complete then clears the running type, so the next tick sends nothing.
    sendEnd(0, 0);
    complete();
}

void SoldierUpManager::sendEnd(int32_t diamonds, int32_t finishedWithDiamonds) {
    NetWriter request("NET_SIC_uplevel_privates_research_end", kEndBytes);
    request.u32At(8, static_cast<uint32_t>(m_labId));
    request.i16At(12, static_cast<int16_t>(m_researching));
    request.i32At(14, diamonds);
    request.i32At(18, finishedWithDiamonds);
    PlayerState::instance()->send(request);
}

void SoldierUpManager::complete() {
    const int32_t type = m_researching;
    // The right side is evaluated first (C++17), so a type missing from the map still reads as 1
    // and becomes 2; were the entry inserted first, it would read as 0.
    m_levels[type] = soldierLevel(type) + 1;
    // Over before anyone hears of it: the screens that follow the end redraw as idle.
    m_start = tagDWORDTime();
    m_researching = -1;
    postSoldierUpManagerEvent(SoldierResearchDoneEvent(type));
    postSoldierUpManagerEvent(BuildingMenuRefreshEvent(menuBuildingId()));
    postSoldierUpManagerEvent(SoldiersChangedEvent());
}

void SoldierUpManager::recomputeMaxUnlockedType() {
    const PlayerState* state = PlayerState::instance();
    int32_t highest = 0;
    for (const auto& entry : state->buildings())
        if (entry.second.kind == PlayerState::kArmory)
            highest = std::max<int32_t>(highest, entry.second.level);
    // Without such a building, or with all of them at level 0, the types of level 1 still count as
    // unlocked.
    m_maxUnlockedType = SoldierData::instance()->maxUnlockedType(highest > 0 ? highest : 1);
}

void SoldierUpManager::onBuildingUpgraded(const GameEvent& event) {
    const auto& upgraded = static_cast<const BuildingUpgradedEvent&>(event);
    const s_building_info* building =
        PlayerState::instance()->findBuilding(static_cast<uint32_t>(upgraded.buildingId));
    if (building == nullptr) return;
    if (building->kind == PlayerState::kResearchLab) {
        // Only the step to level 1 matters, as it makes the building's id known. Later levels need
        // no copy here because researchState reads the level from PlayerState.
        if (building->level != 1) return;
        m_labId = upgraded.buildingId;
    } else if (building->kind == PlayerState::kArmory) {
        recomputeMaxUnlockedType();
    } else {
        return;
    }
    postSoldierUpManagerEvent(SoldierResearchChangedEvent());
}

void SoldierUpManager::onDoUpgradeSoldier(const GameEvent& event) {
    const auto& asked = static_cast<const doUpgradeSoldierEvent&>(event);
    start(asked.soldierType, asked.slot);
}

void SoldierUpManager::onFinishNowResult(const GameEvent& event) {
    const auto& result = static_cast<const FinishNowResultEvent&>(event);
    // The event serves several kinds of job, so a result for another kind must not end the
    // research.
    if (result.paid != 0 && result.jobKind == kFinishNowJob) finishNow();
}
