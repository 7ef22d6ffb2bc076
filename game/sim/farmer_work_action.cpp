/*
 * Counts down a timed animation, then yields to the continuation.
 */
#include "game/sim/farmer_work_action.h"

#include "game/sim/cc_math.h"
#include "game/sim/cc_unit.h"

namespace cc_engine {

cc_action_ptr farmer_work_action::update(cc_unit& unit) {
    const int32_t remaining = m_remaining;
    m_remaining = sub32(remaining, 1);
    // Starting from 2, two updates animate and the third ends.
    if (remaining < 1) return continuation();
    unit.set_anim(m_anim);
    return self();
}

}  // namespace cc_engine
