/*
 * Takes the replay village event's id from nextGameEventId at static initialisation.
 */
#include "game/data/ReplayVillageEvent.h"

const GameEventId ReplayVillageEvent::kId = nextGameEventId();
