/*
 * Counts down a roaming unit's standing ticks and answers a walk when they run out.
 */
#include "game/sim/cc_random_move_action.h"

#include "game/sim/cc_math.h"
#include "game/sim/cc_random_move_unit.h"
#include "game/sim/cc_village_units.h"

namespace cc_engine {

cc_action_ptr cc_random_move_action::update(cc_unit& unit) {
    auto* roamer = dynamic_cast<cc_random_move_unit*>(&unit);
    if (roamer && roamer->wander_point()) {
        const int32_t countdown = sub32(roamer->wander_countdown(), 1);
        // Rearmed before the walk is tried: 1 drops to 0 and becomes kWanderTicks, so a fruitless
        // try also waits a full interval.
        roamer->set_wander_countdown(countdown < 1 ? cc_random_move_unit::kWanderTicks : countdown);
        if (countdown < 1) {
            const cc_action_ptr walk = walk_then(unit, roamer->wander_point()(), self());
            // Getting this action back means no walk, so the unit stands.
            if (walk.get() != this) return walk;
        }
    }
    unit.set_anim(kAnimStand);
    return self();
}

}  // namespace cc_engine
