#pragma once
#include <cstdint>

#include "game/foundation/GameEvent.h"

// The events that loading a battle's opponent posts.

// A meat hill battle began: the hunt's instance record keeps the meat the server reports left.
struct InstanceRecordValueEvent : GameEvent {
    static const GameEventId kId;
    InstanceRecordValueEvent(int32_t instance, int32_t v)
        : GameEvent{kId}, instanceId(instance), value(v) {}
    int32_t instanceId;
    int32_t value;
};

// A contest battle began: the contest opponent list must be emptied.
struct ContestListResetEvent : GameEvent {
    static const GameEventId kId;
    ContestListResetEvent() : GameEvent{kId} {}
};

// A revenge battle was refused for reason 1, 2 or 3.
struct BattleStartFailedEvent : GameEvent {
    static const GameEventId kId;
    explicit BattleStartFailedEvent(uint8_t r) : GameEvent{kId}, reason(r) {}
    uint8_t reason;
};
