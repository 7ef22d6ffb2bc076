/*
 * Draws the id of RecoveryClosedEvent from nextGameEventId during static initialisation.
 */
#include "game/account/RecoveryClosedEvent.h"

const GameEventId RecoveryClosedEvent::kId = nextGameEventId();
