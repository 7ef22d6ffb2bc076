#pragma once
#include <memory>

#include "game/sim/cc_action.h"

namespace cc_engine {

// The default action of a roaming unit (`cc_random_move_unit`: animals, heroes in wander
// mode). It stands (animation 0) and, every 100 ticks it spends standing, answers a walk to
// the unit's next wander point followed by itself. A unit without a wander point function only
// stands. Feeds nothing of its own into the checksum.
class cc_random_move_action : public cc_action {
public:
    cc_action_ptr update(cc_unit& unit) override;
};

}  // namespace cc_engine
