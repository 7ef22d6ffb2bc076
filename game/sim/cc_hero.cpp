/*
 * Drives a hero's tick; a change of mode shows only once the current action is gone, since an
 * action is never replaced here.
 */
#include "game/sim/cc_hero.h"

#include "game/sim/cc_hero_defence_action.h"
#include "game/sim/cc_random_move_action.h"

namespace cc_engine {

void cc_hero::update() {
    expire_buffs();
    if (!action()) {
        if (m_mode == kModeWander)
            set_action(make_action<cc_random_move_action>());
        else if (m_mode == kModeGuard)
            set_action(make_action<cc_hero_defence_action>());
    }
    if (action()) run_action();
}

}  // namespace cc_engine
