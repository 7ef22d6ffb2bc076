#pragma once
#include <cstdint>

// One hero of a player, as far as the map views read it: its kind, quality and elite flag.
struct tagHero {
    int16_t type = 0;
    int16_t quality = 1;  // 1 to 4
    int32_t elite = 0;
};
