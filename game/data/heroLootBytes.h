#pragma once
#include <array>
#include <cstdint>

#include "game/data/LootRules.h"
#include "game/data/tagHero.h"

// The hero's packed 42-byte record, as the loot rules read a hero.
std::array<uint8_t, HeroLootRecord::kHeroBytes> heroLootBytes(const tagHero& hero);
