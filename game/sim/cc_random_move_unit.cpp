#include "game/sim/cc_random_move_unit.h"

#include "game/sim/cc_random_move_action.h"

namespace cc_engine {

void cc_random_move_unit::update() {
    if (!action()) set_action(std::make_shared<cc_random_move_action>());
    run_action();
}

void cc_random_move_unit::run_action() {
    const std::shared_ptr<cc_action> running = action();
    set_action(running->update(*this));
}

}  // namespace cc_engine
