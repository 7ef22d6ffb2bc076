#include "game/foundation/EditEvents.h"

// Dealt out in this order at static initialisation of this file.
const GameEventId MapObjectSelectedEvent::kId = nextGameEventId();
const GameEventId PickBuildingModeEndEvent::kId = nextGameEventId();
