/*
 * Draws the event's id from the shared counter during static initialization.
 */
#include "game/data/OwnInfoReceivedEvent.h"

const GameEventId OwnInfoReceivedEvent::kId = nextGameEventId();
