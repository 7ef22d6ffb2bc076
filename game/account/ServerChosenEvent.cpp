/*
 * Draws the id under which ServerChosenEvent is posted and subscribed to.
 */
#include "game/account/ServerChosenEvent.h"

const GameEventId ServerChosenEvent::kId = nextGameEventId();
