#pragma once
#include <memory>

#include "game/sim/cc_action.h"

namespace cc_engine {

// A farmer's default action: every tick it asks the farmer's work-place function where the
// farmer works next. While the answer is the farmer's own place, animation and visibility it
// keeps asking; else the farmer shows itself and answers: a planned walk to the place, the
// answered visibility, 166 ticks of the answered animation, then this idle again. Feeds
// nothing of its own into the checksum.
class farmer_idle_action : public cc_action {
public:
    cc_action_ptr update(cc_unit& unit) override;
};

}  // namespace cc_engine
