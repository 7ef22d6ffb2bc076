#include "game/world/village/OwnInfoReceivedEvent.h"

// Assigned at run time, so other static initialisers must not rely on it.
const GameEventId OwnInfoReceivedEvent::kId = nextGameEventId();
