#pragma once
#include <cstdint>

#include "game/foundation/GameEvent.h"

// Events the village's edit flows post.

// A map object was selected (1) or deselected (0): a building (kind 1), an animal (2), a ground
// item (3), a treasure (4) or a hero (5); id -1 and kind 0 when the deselected unit is none of
// them. The building menu follows it.
struct MapObjectSelectedEvent : GameEvent {
    static const GameEventId kId;
    MapObjectSelectedEvent(int32_t object, uint8_t on, int32_t kind)
        : GameEvent{kId}, objectId(object), selected(on), objectKind(kind) {}
    int32_t objectId;
    uint8_t selected;
    int32_t objectKind;
};
