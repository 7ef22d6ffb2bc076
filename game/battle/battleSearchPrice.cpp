/*
 * Prices a player search by lobby level.
 */
#include "game/battle/battleSearchPrice.h"

#include "game/data/PlayerState.h"

int32_t battleSearchPrice() {
    // The division drops the remainder first: levels 3 to 5 cost 120.
    return PlayerState::instance()->lobbyLevel() / 3 * 80 + 40;
}
