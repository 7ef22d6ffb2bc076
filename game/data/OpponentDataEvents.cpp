/*
 * Gives the refused-revenge event its own id at static initialisation.
 */
#include "game/data/OpponentDataEvents.h"

const GameEventId BattleStartFailedEvent::kId = nextGameEventId();
