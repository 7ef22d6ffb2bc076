/*
 * Runs the unit's current action and installs whatever it answers for the next update.
 */
#include "game/sim/cc_random_move_unit.h"

#include "game/sim/cc_random_move_action.h"

namespace cc_engine {

void cc_random_move_unit::update() {
    if (!action()) set_action(make_action<cc_random_move_action>());
    run_action();
}

void cc_random_move_unit::run_action() {
    // The local copy holds the action while its own update runs.
    const cc_action_ptr running = action();
    set_action(running->update(*this));
}

}  // namespace cc_engine
