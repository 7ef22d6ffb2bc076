#pragma once
#include <cstdint>

// The most heroes a battle takes, by the player's lobby level: 1 up to level 3, 2 at levels 4
// and 5, 3 at levels 6 to 9, none at any other level. The hero camp's panels read the same
// table by the camp's own level.
constexpr int32_t heroLimitInBattle(int32_t lobbyLevel) {
    if (lobbyLevel >= 1 && lobbyLevel <= 3) return 1;
    if (lobbyLevel >= 4 && lobbyLevel <= 5) return 2;
    if (lobbyLevel >= 6 && lobbyLevel <= 9) return 3;
    return 0;
}
