/*
 * Keeps the jobs of busy workshops sorted by end time and holds back one action until a worker
 * comes free. push stores the action and posts a finish-now request for the front job; a result
 * that was not paid drops the action, while a job-finished event that matches the pending kind and
 * object fires it. The bus holds this object from construction to destruction.
 */
#include "game/data/PendingWorkQueue.h"

#include <algorithm>

#include "engine/core/CCCommon.h"
#include "game/data/AnimalData.h"
#include "game/data/BuildingData.h"
#include "game/data/GroundItemData.h"
#include "game/data/GroundItemManager.h"
#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"

namespace {

// The job kind the events name for a queue kind: 1 building, 2 animal, 6 ground item.
int32_t jobKindOfQueueKind(int32_t kind) {
    // Building and animal have the same number in both schemes; the ground item alone differs, 3
    // in the queue and 6 in the events.
    return kind == PendingWorkQueue::kGroundItemJob ? 6 : kind;
}

tagDWORDTime after(const tagDWORDTime& start, uint32_t seconds) {
    tagDWORDTime end;
    tagDWORDTime::addSeconds(end, start, seconds);
    return end;
}

}  // namespace

PendingWorkQueue::PendingWorkQueue() {
    GameEventBus* bus = GameEventBus::instance();
    bus->subscribe(JobFinishedEvent::kId, this, &PendingWorkQueue::onJobFinished);
    bus->subscribe(FinishNowResultEvent::kId, this, &PendingWorkQueue::onFinishNowResult);
}

PendingWorkQueue::~PendingWorkQueue() {
    GameEventBus* bus = GameEventBus::instance();
    bus->unsubscribe(JobFinishedEvent::kId, this, &PendingWorkQueue::onJobFinished);
    bus->unsubscribe(FinishNowResultEvent::kId, this, &PendingWorkQueue::onFinishNowResult);
}

void PendingWorkQueue::add(int32_t kind, int32_t key, const tagDWORDTime& end) {
    // A workshop runs one job at a time, so its id serves as the key and remove can rely on it.
    for (const Job& job : m_jobs)
        if (job.key == key) __builtin_trap();
    m_jobs.push_back({key, kind, end});
    sort();
}

void PendingWorkQueue::remove(int32_t key) {
    m_jobs.erase(std::remove_if(m_jobs.begin(), m_jobs.end(),
                                [key](const Job& job) { return job.key == key; }),
                 m_jobs.end());
    sort();
}

void PendingWorkQueue::sort() {
    // The sort is stable, so jobs that end at the same time keep the order they were added in.
    // push depends on the earliest job being at the front.
    std::stable_sort(m_jobs.begin(), m_jobs.end(), [](const Job& a, const Job& b) {
        return tagDWORDTime::compare(a.end, b.end) == -1;
    });
}

void PendingWorkQueue::rebuild() {
    // Emptied first, because add traps on a key that is still queued from an earlier fill.
    m_jobs.clear();
    const PlayerState* state = PlayerState::instance();
    for (const auto& entry : state->buildings()) {
        const s_building_info& worker = entry.second;
        // For a workshop the worker field holds the id of the object worked on, and -1 means it is
        // idle.
        if (worker.kind != PlayerState::kWorkshop || worker.worker == -1) continue;
        const int32_t target = worker.worker;
        if (worker.jobKind == 1) {
            const s_building_info* building = state->findBuilding(static_cast<uint32_t>(target));
            // The duration is in the row of the level being built: a building at level 3 takes the
            // uplevel_time of level 4, counted from its upgradeStart.
            const BuildingLevelInfo* next =
                building ? BuildingData::instance()->findLevel(building->kind, building->level + 1)
                         : nullptr;
            if (next == nullptr) {
                CCLog("PendingWorkQueue: workshop %u builds %d, which has no next level; left out",
                      worker.id, target);
                continue;
            }
            // A negative table time is raised to 0 before the cast, which would otherwise turn it
            // into a huge unsigned wait.
            add(kBuildingJob, static_cast<int32_t>(worker.id),
                after(building->upgradeStart,
                      static_cast<uint32_t>(std::max(0, next->uplevel_time))));
        } else if (worker.jobKind == 2) {
            const tagAnimal* animal = state->findAnimal(target);
            const AnimalInfo* row = animal ? AnimalData::instance()->find(animal->kind) : nullptr;
            // Written as a negated comparison so that a NaN output is turned away along with zero
            // and negative ones; catchSeconds gets only rows with a positive output.
            if (row == nullptr || !(row->output > 0.0f)) {
                CCLog("PendingWorkQueue: workshop %u hunts animal %d, which has no row; left out",
                      worker.id, target);
                continue;
            }
            add(kAnimalJob, static_cast<int32_t>(worker.id),
                after(animal->catchStart, PlayerState::catchSeconds(*row)));
        } else if (worker.jobKind == 4) {
            const s_plant_data* item = GroundItemManager::instance()->find(target);
            const GroundItemInfo* row =
                item ? GroundItemData::instance()->find(item->kind) : nullptr;
            if (row == nullptr) {
                CCLog("PendingWorkQueue: workshop %u gathers item %d, which has no row; left out",
                      worker.id, target);
                continue;
            }
            add(kGroundItemJob, static_cast<int32_t>(worker.id),
                after(item->gatherStart, static_cast<uint32_t>(std::max(0, row->cost_time))));
        } else {
            CCLog("PendingWorkQueue: workshop %u has job kind %d; left out", worker.id,
                  worker.jobKind);
        }
    }
}

void PendingWorkQueue::reset() {
    m_pendingKind = 0;
    m_pendingObject = -1;
    m_action.reset();
    m_jobs.clear();
    m_hudFlags = {};
}

void PendingWorkQueue::push(std::unique_ptr<IEventCache> action) {
    m_action = std::move(action);
    // With no job running the action stays held, but nobody is asked.
    if (m_jobs.empty()) return;
    const Job& first = m_jobs.front();
    const s_building_info* worker =
        PlayerState::instance()->findBuilding(static_cast<uint32_t>(first.key));
    if (worker == nullptr || worker->worker == -1) return;
    // The pair is set before the post, so a handler that answers during it finds the request in
    // place. Example: a front job of queue kind 3 whose workshop works on object 40 posts kind 6,
    // object 40.
    m_pendingKind = jobKindOfQueueKind(first.kind);
    m_pendingObject = worker->worker;
    GameEventBus::instance()->post(FinishNowRequestEvent(m_pendingKind, m_pendingObject));
}

void PendingWorkQueue::onJobFinished(const GameEvent& event) {
    const auto& finished = static_cast<const JobFinishedEvent&>(event);
    if (m_pendingKind == 0 || finished.kind != m_pendingKind ||
        finished.objectId != m_pendingObject || !m_action)
        return;
    // Taken out before it fires: the fired event's handler may keep a new action here.
    std::unique_ptr<IEventCache> action = std::move(m_action);
    // Cleared before the action fires, since clearing afterwards would wipe the pair that a push
    // from inside the fired event had just set.
    m_pendingKind = 0;
    m_pendingObject = -1;
    action->fire(true);
}

void PendingWorkQueue::onFinishNowResult(const GameEvent& event) {
    // A paid result changes nothing here: the action goes on waiting for the job-finished event.
    if (static_cast<const FinishNowResultEvent&>(event).paid != 0) return;
    m_pendingKind = 0;
    m_pendingObject = -1;
    m_action.reset();
}
