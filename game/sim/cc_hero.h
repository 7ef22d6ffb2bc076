#pragma once
#include <cstdint>

#include "game/sim/cc_point.h"
#include "game/sim/cc_random_move_unit.h"

namespace cc_engine {

// A hero of the defending village: it guards a post, turns on enemies that come within its
// guard radius during a battle and walks back to the post when there is nothing to fight. It
// thinks every tick and runs its action whether or not the battle is active, so it also walks
// home during the preparation phase. In the village a hero wanders instead, as any roaming unit
// does, until it is set to guard.
class cc_hero : public cc_random_move_unit {
public:
    // The hero's modes.
    static constexpr int32_t kModeGuard = 0;
    static constexpr int32_t kModeWander = 1;

    using cc_random_move_unit::cc_random_move_unit;

    // Expires buffs, installs the action of its mode when it has none (the guard action, or the
    // roaming action when wandering), then runs the action in the same tick.
    void update() override;
    // A hero decides every tick.
    bool think_due() override { return true; }

    cc_point<int32_t> guard_point() const { return m_guard_point; }
    void set_guard_point(cc_point<int32_t> point) { m_guard_point = point; }
    int32_t guard_radius() const { return m_guard_radius; }
    void set_guard_radius(int32_t radius) { m_guard_radius = radius; }
    bool return_to_guard() const { return m_return_to_guard; }
    void set_return_to_guard(bool go_back) { m_return_to_guard = go_back; }
    int32_t mode() const { return m_mode; }
    void set_mode(int32_t mode) { m_mode = mode; }

private:
    cc_point<int32_t> m_guard_point;
    int32_t m_guard_radius = 0;
    bool m_return_to_guard = false;
    int32_t m_mode = kModeGuard;
};

}  // namespace cc_engine
