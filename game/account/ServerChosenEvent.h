#pragma once
#include <cstdint>

#include "game/foundation/GameEvent.h"

// A server was picked in the server list: the login screen makes it current, the open list
// closes.
struct ServerChosenEvent : GameEvent {
    static const GameEventId kId;
    explicit ServerChosenEvent(int32_t id) : GameEvent{kId}, serverId(id) {}
    int32_t serverId;
};
