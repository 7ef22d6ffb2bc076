#pragma once
#include <cstdint>

#include "game/sim/cc_lazy_signal.h"
#include "game/sim/cc_point.h"

namespace cc_engine {

class cc_unit;

// The signals through which the views follow a bullet and the skills learn whom it hit. Each is
// built when it is first connected: most bullets have no skill waiting for their hits.
struct cc_bullet_signals {
    // The position after each step that stops short of the target point.
    cc_lazy_signal<void(int32_t tick, const cc_point<int32_t>& position)> moved;
    // Each unit the bullet damages on arrival.
    cc_lazy_signal<void(int32_t tick, cc_unit* unit)> hit;
};

}  // namespace cc_engine
