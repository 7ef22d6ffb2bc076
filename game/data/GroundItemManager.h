#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/CCObject.h"
#include "game/data/s_plant_data.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/f_singleton.h"

class NetMsg;

// The ground items (plants) of the player's village by plant id: the list of the login, the
// placing of plants that have no cell yet, gathering by a workshop with its timer, and the
// rewards drawn from the player state's plant generator, which the server mirrors. Every change
// is reported to the server. Checks its timers once a second. Main thread only; owns its records.
class GroundItemManager : public CCObject,
                          public f_singleton<GroundItemManager, static_instance_policy>,
                          public ClientStateHolder {
public:
    // The job kind of ground items in the finish-now events.
    static constexpr int32_t kFinishNowJob = 6;
    // The source of the floating numbers over a plant.
    static constexpr int32_t kFloatingSource = 3;

    struct TimerState {
        bool running = false;
        int32_t secondsLeft = 0;
    };

    GroundItemManager();
    ~GroundItemManager() override;

    // Schedules the once-a-second check on the running director's scheduler, as the constructor
    // does: a manager that outlives its director (one per test) follows the next one this way.
    // Again on the same director it changes nothing.
    void scheduleOnDirector();

    // The plant list of the login; false (nothing changed) when its count does not fit (logged).
    bool load(const NetMsg& msg);
    // No plant, none placed and none gathered, before a new login.
    void reset() override;
    // The village view put a plant on a cell; once every unplaced plant has a cell, the cells
    // are reported.
    void placement(int32_t id, int32_t cell);
    // A workshop starts gathering the plant, paying its cost; deferred while every workshop is
    // busy.
    void startGather(int32_t id);
    // The gather button: gathers when the cost can be paid, else opens the exchange box with the
    // gathering waiting behind it.
    void requestGather(int32_t id);
    // Ends the gathering at once for the diamond price.
    void finishNow(int32_t id);
    // Draws and stores the rewards, reports them and frees the workshop (flag 1: finished with
    // diamonds).
    void gatherEnd(s_plant_data& plant, int32_t finishedWithDiamonds);

    TimerState timerState(int32_t id) const;
    // The plants being gathered, in id order.
    void runningPlants(std::vector<int32_t>& ids) const;
    s_plant_data* find(int32_t id);
    const s_plant_data* find(int32_t id) const;
    // 1 without a running gathering, else max(1, seconds left ^ 0.85 * 5 / 100).
    int32_t finishNowPrice(int32_t id) const;

    bool loaded() const { return m_loaded; }
    int32_t unplaced() const { return m_unplaced; }
    const std::map<int32_t, s_plant_data>& plants() const { return m_plants; }

    // The once-a-second check: every gathering whose time is up ends.
    void tick(float dt);

private:
    void onCollectPlant(const GameEvent& event);
    void onCollectAfterBuy(const GameEvent& event);
    void onAssign(const GameEvent& event);
    void onFinishNowResult(const GameEvent& event);
    void subscribeAll(bool on);

    std::map<int32_t, s_plant_data> m_plants;
    int32_t m_unplaced = 0;  // present plants without a cell at load; 0 after a report
    bool m_loaded = false;
    std::vector<int32_t> m_placed;  // placed since the last report
};
