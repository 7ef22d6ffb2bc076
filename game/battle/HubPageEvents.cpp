/*
 * Draws one id for each hub page event during static initialisation. The event constructors copy
 * these ids, so no such event may be built before this has run.
 */
#include "game/battle/HubPageEvents.h"

const GameEventId RoshanRefreshedEvent::kId = nextGameEventId();
const GameEventId MatchRefreshedEvent::kId = nextGameEventId();
const GameEventId StartContestBattleEvent::kId = nextGameEventId();
const GameEventId ShowContestPromptEvent::kId = nextGameEventId();
const GameEventId ContestCardDetailEvent::kId = nextGameEventId();
const GameEventId ContestOpponentSelectedEvent::kId = nextGameEventId();
const GameEventId OpenRoshanDoorEvent::kId = nextGameEventId();
const GameEventId OpenMatchDoorEvent::kId = nextGameEventId();
