#pragma once
#include <memory>

#include "game/sim/cc_action.h"
#include "game/sim/cc_point.h"

namespace cc_engine {

class cc_unit;

// Village units sped up (a finished-now job) walk at this many times their record's speed.
constexpr int32_t kVillageSpeedUp = 3;

// A walk straight to a point followed by `next`. A unit that cannot walk (live speed below 1:
// a record without speed, or a ranged hero fixed at its guard point) stands still instead, and
// `next` is answered at once.
cc_action_ptr walk_then(const cc_unit& unit, cc_point<int32_t> target, cc_action_ptr next);

// A worker's or farmer's speed becomes three times its record's, however often it is sped up.
void speed_up_unit(cc_unit& unit);

}  // namespace cc_engine
