#pragma once
#include <cstdint>
#include <functional>

#include "game/sim/cc_point.h"
#include "game/sim/cc_unit.h"

namespace cc_engine {

// A unit that roams the village: an animal, and (through `cc_hero`) a hero in wander mode.
// Every 100 ticks spent standing it walks to the point its `wander_point` function answers;
// the battle world supplies that function. It runs whether or not the battle is active and
// expires no buffs.
class cc_random_move_unit : public cc_unit {
public:
    // Ticks a roaming unit stands before it sets off again.
    static constexpr int32_t kWanderTicks = 100;

    using wander_point_function = std::function<cc_point<int32_t>()>;

    using cc_unit::cc_unit;

    // Installs a `cc_random_move_action` when it has no action, then runs the action.
    void update() override;

    int32_t wander_countdown() const { return m_wander_countdown; }
    void set_wander_countdown(int32_t ticks) { m_wander_countdown = ticks; }
    const wander_point_function& wander_point() const { return m_wander_point; }
    void set_wander_point(wander_point_function function) { m_wander_point = std::move(function); }

protected:
    // Runs the action in place, holding it while it runs: it may drop itself from the unit.
    void run_action();

private:
    int32_t m_wander_countdown = kWanderTicks;
    wander_point_function m_wander_point;
};

}  // namespace cc_engine
