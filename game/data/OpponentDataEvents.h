#pragma once
#include <cstdint>

#include "game/data/InstanceEvents.h"
#include "game/foundation/GameEvent.h"

// The events that loading a battle's opponent posts (with the campaign's meat and contest
// events).

// A revenge battle was refused for reason 1, 2 or 3.
struct BattleStartFailedEvent : GameEvent {
    static const GameEventId kId;
    explicit BattleStartFailedEvent(uint8_t r) : GameEvent{kId}, reason(r) {}
    uint8_t reason;
};
