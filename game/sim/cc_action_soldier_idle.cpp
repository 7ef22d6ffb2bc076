/*
 * Counts down a soldier's wander timer on each update and, when it runs out, hands over to a walk
 * that leads back here.
 */
#include "game/sim/cc_action_soldier_idle.h"

#include "game/sim/cc_math.h"
#include "game/sim/cc_soldier.h"
#include "game/sim/cc_village_units.h"

namespace cc_engine {
namespace {

// A countdown value from which the soldier stands at least one more tick.
constexpr int32_t kStillStanding = 2;

}  // namespace

cc_action_ptr cc_action_soldier_idle::update(cc_unit& unit) {
    auto* soldier = dynamic_cast<cc_soldier*>(&unit);
    if (soldier) {
        const int32_t countdown = soldier->wander_countdown();
        const int32_t next = sub32(countdown, 1);
        soldier->set_wander_countdown(next < 1 ? cc_soldier::kWanderTicks : next);
        // A countdown of 1 restarts and walks in this same tick, while 2 only drops to 1. When the
        // walk comes back as this very action, the soldier stands.
        if (countdown < kStillStanding && soldier->camp_size() >= 1) {
            const cc_action_ptr walk = walk_then(unit, soldier->camp_spot(), self());
            if (walk.get() != this) return walk;
        }
    }
    unit.set_anim(kAnimStand);
    return self();
}

}  // namespace cc_engine
