#pragma once
#include "game/foundation/GameEvent.h"

// The player's own profile arrived in the visit store: the main HUD opens the profile popup.
struct OwnInfoReceivedEvent : GameEvent {
    static const GameEventId kId;
    OwnInfoReceivedEvent() : GameEvent{kId} {}
};
