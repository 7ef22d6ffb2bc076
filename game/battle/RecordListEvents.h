#pragma once
#include "game/foundation/GameEvent.h"

// The record list is to close: a replay is deleted from over the attack screen, whose list
// must not stay open over a battle that is gone.
struct CloseRecordListEvent : GameEvent {
    static const GameEventId kId;
    CloseRecordListEvent() : GameEvent{kId} {}
};
