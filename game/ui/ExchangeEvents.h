#pragma once
#include "game/foundation/GameEvent.h"

// The game events the shortage boxes post for the screens above them.

// The main HUD opens the battle-search hub.
struct HudRefreshEvent : GameEvent {
    static const GameEventId kId;
    HudRefreshEvent() : GameEvent{kId} {}
};

// The main HUD opens the battle-search hub on its meat-hill panel.
struct ExchangeHudEvent : GameEvent {
    static const GameEventId kId;
    ExchangeHudEvent() : GameEvent{kId} {}
};
