#include "game/village/OwnInfoReceivedEvent.h"

const GameEventId OwnInfoReceivedEvent::kId = nextGameEventId();
