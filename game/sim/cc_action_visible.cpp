/*
 * Applies the stored flag and passes control on within one update.
 */
#include "game/sim/cc_action_visible.h"

#include "game/sim/cc_unit.h"

namespace cc_engine {

cc_action_ptr cc_action_visible::update(cc_unit& unit) {
    unit.set_visible(m_visible);
    return continuation();
}

}  // namespace cc_engine
