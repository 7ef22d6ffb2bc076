/*
 * Takes each opponent event's id from nextGameEventId during static initialisation.
 */
#include "game/battle/OpponentDataEvents.h"

const GameEventId InstanceRecordValueEvent::kId = nextGameEventId();
const GameEventId ContestListResetEvent::kId = nextGameEventId();
const GameEventId BattleStartFailedEvent::kId = nextGameEventId();
