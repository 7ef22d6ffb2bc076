/*
 * Draws the contest list event's id once, during static initialisation.
 */
#include "game/data/ContestDataEvent.h"

const GameEventId ContestDataEvent::kId = nextGameEventId();
