#pragma once
#include <cstdint>

// Whether the player owns a hero of the id (HeroManager holds its record).
bool hasHero(int32_t heroId);
