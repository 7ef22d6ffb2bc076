/*
 * Keeps the running upgrades as a list of end times and finishes those the server clock has
 * reached. rebuild derives the list from the player's buildings, while add and remove change
 * single entries; both rebuild and add compute the end from the start time and the table's
 * duration. update looks only at the front entry, so the list must stay sorted by end. Finishing
 * goes through end, which drops the timer, sends the request where one is due, and hands the new
 * level to the player state.
 */
#include "game/data/BuildingUpgradeManager.h"

#include <algorithm>
#include <map>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "game/data/BuildingData.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetWriter.h"

namespace {

constexpr int16_t kWall = 8;
constexpr int16_t kFirstOrnament = 100;
constexpr int16_t kLastOrnament = 102;
constexpr uint32_t kUpgradeEndBytes = 24;

// Kinds whose end the client applies without telling the server.
bool endsSilently(int16_t kind) {
    return kind == kWall || kind == PlayerState::kWorkshop ||
           (kind >= kFirstOrnament && kind <= kLastOrnament);
}

tagDWORDTime endOf(const s_building_info& b) {
    tagDWORDTime end;
    // The duration is stored with the level being reached, so a building at level 3 uses the
    // record of level 4. While that record is absent the time is 0 and the end equals the start.
    const int32_t seconds = BuildingData::instance()->upgradeTime(b.kind, b.level + 1);
    // A negative duration is raised to 0 before the cast, which would otherwise make it an
    // enormous unsigned number of seconds.
    tagDWORDTime::addSeconds(end, b.upgradeStart, static_cast<uint32_t>(std::max(0, seconds)));
    return end;
}

}  // namespace

BuildingUpgradeManager::BuildingUpgradeManager() {
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
}

BuildingUpgradeManager::~BuildingUpgradeManager() {
    // The director may already be gone when this singleton is destroyed, and then there is no
    // scheduler to leave.
    if (CCDirector::directorExists())
        CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
}

void BuildingUpgradeManager::sort() {
    std::stable_sort(m_timers.begin(), m_timers.end(), [](const Timer& a, const Timer& b) {
        // compare gives the seconds between the times when the first is later and -1 when it is
        // earlier, so -1 is the "comes before" test. Equal ends keep their order.
        return tagDWORDTime::compare(a.end, b.end) == -1;
    });
}

void BuildingUpgradeManager::add(uint32_t id) {
    const s_building_info* b = PlayerState::instance()->findBuilding(id);
    const BuildingTypeInfo* type = b ? BuildingData::instance()->find(b->kind) : nullptr;
    // With 10 levels, a building at level 9 gets a timer and one at level 10 does not, as there is
    // no record for level 11.
    if (type == nullptr || type->levelCount() < b->level + 1) return;
    // One timer per building: a second start replaces the first.
    remove(id);
    m_timers.push_back({endOf(*b), id});
    sort();
    GameEventBus::instance()->post(BuildingUpgradeTimerAddedEvent(
        static_cast<int32_t>(id), BuildingData::instance()->upgradeTime(b->kind, b->level + 1), 0));
}

bool BuildingUpgradeManager::remove(uint32_t id) {
    const auto found = std::find_if(m_timers.begin(), m_timers.end(),
                                    [id](const Timer& t) { return t.buildingId == id; });
    if (found == m_timers.end()) return false;
    m_timers.erase(found);
    return true;
}

// add calls the plain remove instead, so replacing a timer posts no removal event.
void BuildingUpgradeManager::removeAndNotify(uint32_t id) {
    if (remove(id))
        GameEventBus::instance()->post(BuildingUpgradeTimerRemovedEvent(static_cast<int32_t>(id)));
}

const BuildingUpgradeManager::Timer* BuildingUpgradeManager::find(uint32_t id) const {
    for (const Timer& t : m_timers)
        if (t.buildingId == id) return &t;
    return nullptr;
}

bool BuildingUpgradeManager::isUpgrading(uint32_t id) const {
    return find(id) != nullptr;
}

int32_t BuildingUpgradeManager::secondsToEnd(uint32_t id) const {
    const Timer* t = find(id);
    return t ? tagDWORDTime::compare(t->end, ServerClock::instance()->now()) : 0;
}

int32_t BuildingUpgradeManager::remainingSeconds(uint32_t id) const {
    return std::max(0, secondsToEnd(id));
}

void BuildingUpgradeManager::end(size_t index) {
    // Copied because the erase destroys the entry, and erased before the player state is called,
    // so that isUpgrading already answers false for this building while the level is applied.
    const Timer timer = m_timers[index];
    m_timers.erase(m_timers.begin() + static_cast<std::ptrdiff_t>(index));
    PlayerState* state = PlayerState::instance();
    s_building_info* b = state->findBuilding(timer.buildingId);
    if (b == nullptr) return;
    if (!endsSilently(b->kind)) {
        NetWriter request("NET_SIC_building_up_level_end", kUpgradeEndBytes);
        request.u32At(8, timer.buildingId);
        request.i32At(12, state->workerFor(static_cast<int32_t>(timer.buildingId), 1));
        request.i32At(16, 0);
        request.i32At(20, 0);
        state->send(request);
    }
    // Passes the scheduled end rather than the current time, so a late frame or a rebuild after a
    // long absence does not move the finishing time.
    state->finishUpgrade(*b, timer.end);
}

void BuildingUpgradeManager::update(float) {
    if (m_timers.empty()) return;
    // The front timer ends earliest, so if it has time left, so have the others.
    if (tagDWORDTime::compare(m_timers.front().end, ServerClock::instance()->now()) > 0) return;
    end(0);
    GameEventBus::instance()->post(BuilderCountChangedEvent());
    sort();
}

void BuildingUpgradeManager::rebuild() {
    m_timers.clear();
    // A copy: ending an upgrade changes the records.
    const std::map<uint32_t, s_building_info> buildings = PlayerState::instance()->buildings();
    for (const auto& entry : buildings)
        if (entry.second.upgrading()) m_timers.push_back({endOf(entry.second), entry.first});
    sort();
    // Read once, so every pass of the loop below measures against the same moment.
    const tagDWORDTime now = ServerClock::instance()->now();
    for (;;) {
        // Searches afresh on each pass, because end erases an entry and shifts the indexes after
        // it.
        const auto due = std::find_if(m_timers.begin(), m_timers.end(), [&now](const Timer& t) {
            return tagDWORDTime::compare(t.end, now) <= 0;
        });
        if (due == m_timers.end()) break;
        end(static_cast<size_t>(due - m_timers.begin()));
    }
}
