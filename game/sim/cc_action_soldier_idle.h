#pragma once
#include <memory>

#include "game/sim/cc_action.h"

namespace cc_engine {

// A camp soldier's default action: it stands (animation 0) and, every 100 ticks, answers a
// walk to a new spot of its camp followed by itself. A camp without size keeps it standing.
// Feeds nothing of its own into the checksum.
class cc_action_soldier_idle : public cc_action {
public:
    cc_action_ptr update(cc_unit& unit) override;
};

}  // namespace cc_engine
