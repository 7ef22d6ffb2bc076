#pragma once
#include <cstdint>

// The id of a game-event type: a small integer dealt out at static initialisation, distinct
// within the process, never stored or sent.
using GameEventId = int32_t;

// Deals out the next game-event id from the one counter: 0, 1, 2, … in the order of the calls.
// Each event type holds its id in a static initialised by one call.
GameEventId nextGameEventId();

// The record that GameEventBus posts: its id first, then the poster's own fields in a derived
// record. The bus passes it to the handlers untouched and keeps no copy.
struct GameEvent {
    GameEventId id;
};
