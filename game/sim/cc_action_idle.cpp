#include "game/sim/cc_action_idle.h"

#include "game/sim/cc_action.h"

namespace cc_engine {

std::shared_ptr<cc_action> make_idle_action() { return nullptr; }

}  // namespace cc_engine
