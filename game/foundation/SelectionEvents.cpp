/*
 * Draws the event's id once, when its static member is initialised.
 */
#include "game/foundation/SelectionEvents.h"

const GameEventId MapObjectSelectedEvent::kId = nextGameEventId();
