#include "game/battle/OpponentDataEvents.h"

const GameEventId BattleStartFailedEvent::kId = nextGameEventId();
