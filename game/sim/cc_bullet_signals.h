#pragma once
#include <cstdint>

#include <boost/signals2/signal.hpp>

#include "game/sim/cc_point.h"
#include "game/sim/cc_signal.h"

namespace cc_engine {

class cc_unit;

// The signals through which the views follow a bullet and the skills learn whom it hit.
struct cc_bullet_signals {
    // The position after each step that stops short of the target point.
    cc_signal<void(int32_t tick, const cc_point<int32_t>& position)> moved;
    // Each unit the bullet damages on arrival.
    cc_signal<void(int32_t tick, cc_unit* unit)> hit;
};

}  // namespace cc_engine
