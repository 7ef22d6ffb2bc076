#pragma once
#include "game/foundation/GameEvent.h"

// The password recovery is over (sent or closed): its screen closes.
struct RecoveryClosedEvent : GameEvent {
    static const GameEventId kId;
    RecoveryClosedEvent() : GameEvent{kId} {}
};
