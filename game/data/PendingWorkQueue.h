#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/IEventCache.h"
#include "game/foundation/f_singleton.h"
#include "game/foundation/tagDWORDTime.h"

// The village's running worker jobs, earliest end first, and the one action that waits for a
// worker. When every worker is busy the action is kept (push) and the player is asked to finish
// the earliest job at once; the action runs when that job is reported finished and is dropped
// when the player declines. Owns the kept action. Main thread only.
class PendingWorkQueue : public f_singleton<PendingWorkQueue, static_instance_policy>,
                         public ClientStateHolder {
public:
    // Queue kinds of a job.
    static constexpr int32_t kBuildingJob = 1;
    static constexpr int32_t kAnimalJob = 2;
    static constexpr int32_t kGroundItemJob = 3;

    struct Job {
        int32_t key;  // the id of the worker's building (a workshop)
        int32_t kind;
        tagDWORDTime end;
    };

    PendingWorkQueue();
    ~PendingWorkQueue();

    // Adds a running job; a key already queued is a programming error and traps.
    void add(int32_t kind, int32_t key, const tagDWORDTime& end);
    // Removes the job of that key, if any.
    void remove(int32_t key);
    // Fills the jobs from the busy workers of the village, each ending at its target's start
    // plus the target's duration. A busy worker whose target or data row is missing is logged
    // and left out.
    void rebuild();
    // Drops the jobs, the pending job, the kept action and the HUD flags.
    void reset() override;
    // Keeps the action (dropping an earlier one unfired) and, when a job runs, asks to finish
    // the earliest one.
    void push(std::unique_ptr<IEventCache> action);
    template <class E>
    void push(const E& event) {
        push(cacheEvent(event));
    }

    const std::vector<Job>& jobs() const { return m_jobs; }
    bool holdsAction() const { return m_action != nullptr; }
    int32_t pendingKind() const { return m_pendingKind; }
    int32_t pendingObject() const { return m_pendingObject; }

    // Two flags the main HUD keeps here for its store hints; a recharge clears the first.
    bool hudFlag(size_t which) const { return m_hudFlags.at(which); }
    void setHudFlag(size_t which, bool on) { m_hudFlags.at(which) = on; }

private:
    void sort();
    void onJobFinished(const GameEvent& event);
    void onFinishNowResult(const GameEvent& event);

    std::vector<Job> m_jobs;
    std::unique_ptr<IEventCache> m_action;
    int32_t m_pendingKind = 0;     // 0 none; 1 building, 2 animal, 6 ground item
    int32_t m_pendingObject = -1;  // -1 none
    std::array<bool, 2> m_hudFlags{};
};
