/*
 * Draws one event id for each of the two HUD events.
 */
#include "game/ui/ExchangeEvents.h"

const GameEventId HudRefreshEvent::kId = nextGameEventId();
const GameEventId ExchangeHudEvent::kId = nextGameEventId();
