/*
 * Starts the script first, then sets the pending mark only if that callback is installed.
 */
#include "game/guide/startHeroHint.h"

#include "game/data/InstructionSystem.h"

void startHeroHint() {
    startGuideHint("hero-hint");
    const InstructionSystem::Screens& screens = InstructionSystem::instance()->screens();
    if (screens.setHeroLeadPending) screens.setHeroLeadPending(true);
}
