/*
 * Takes the close event's id from nextGameEventId during static initialisation.
 */
#include "game/battle/RecordListEvents.h"

const GameEventId CloseRecordListEvent::kId = nextGameEventId();
