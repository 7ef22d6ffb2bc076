#include "game/sim/cc_hero.h"

#include "game/sim/cc_hero_defence_action.h"

namespace cc_engine {

void cc_hero::update() {
    expire_buffs();
    if (!action() && m_mode == kModeGuard) set_action(std::make_shared<cc_hero_defence_action>());
    if (!action()) return;
    // Held here: the running action may drop itself from the hero while it runs.
    const std::shared_ptr<cc_action> running = action();
    set_action(running->update(*this));
}

}  // namespace cc_engine
