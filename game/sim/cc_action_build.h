#pragma once
#include <memory>

#include "game/sim/cc_action.h"

namespace cc_engine {

// A worker at work: it faces the building and shows its job's pose; when its job lets it walk
// about, every 100 ticks it answers a walk to a new spot along the building's front followed
// by itself. Feeds nothing of its own into the checksum.
class cc_action_build : public cc_action {
public:
    cc_action_ptr update(cc_unit& unit) override;
};

}  // namespace cc_engine
