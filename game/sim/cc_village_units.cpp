/*
 * Puts a walk before another action and raises a unit's speed.
 */
#include "game/sim/cc_village_units.h"

#include "game/sim/cc_action_move.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"

namespace cc_engine {

cc_action_ptr walk_then(const cc_unit& unit, cc_point<int32_t> target, cc_action_ptr next) {
    if (unit.move_speed() < 1) return next;
    return cc_action::then(make_move({target}), std::move(next));
}

void speed_up_unit(cc_unit& unit) {
    // Multiplies the record's speed, not the live one: 150 gives 450 on every call.
    unit.set_move_speed(mul32(unit.info().move_speed, kVillageSpeedUp));
}

}  // namespace cc_engine
