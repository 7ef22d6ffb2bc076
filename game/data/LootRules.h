#pragma once
#include <array>
#include <cstdint>
#include <map>

#include "game/data/s_building_info.h"

// What a building or a hero yields to an attacker, as the battle screens compute it. Resource
// types 0 gold, 1 wood, 2 meat; any other type holds and yields nothing.

// A building with what it yields: its record, the gold, wood and meat, and a ratio (1.0).
struct BuildingLootRecord {
    s_building_info building;
    uint32_t gold = 0;
    uint32_t wood = 0;
    uint32_t meat = 0;
    float ratio = 1.0f;
};

// A hero (its 42-byte record) with what it yields.
struct HeroLootRecord {
    static constexpr size_t kHeroBytes = 42;
    std::array<uint8_t, kHeroBytes> hero{};
    uint32_t gold = 0;
    uint32_t wood = 0;
    uint32_t meat = 0;
    float ratio = 1.0f;
};

// "max_reserve" of the building's kind and level.
int32_t capacityOf(const s_building_info& record, int32_t type);
// The held amount of the type over the capacity; 0 when the capacity is 0.
float fillRatio(const s_building_info& record, int32_t type);
// The loot of a type: with whole set all of it; else storages and the lobby give a fifth (at
// most 200000) and producers half, times the factor.
uint32_t lootOf(const s_building_info& record, int32_t type, bool whole, float factor);
// How much of an opponent's village the player may take by the gap of the lobby levels: the
// player's own lobby level from the player state, or as given (the game server's settlement).
float levelGapFactor(const std::map<uint32_t, s_building_info>& opponentBuildings);
float levelGapFactor(const std::map<uint32_t, s_building_info>& opponentBuildings,
                     int32_t ownLobbyLevel);
void buildingLootRecord(BuildingLootRecord& out, const s_building_info& record, bool whole,
                        float factor);
void heroLootRecord(HeroLootRecord& out,
                    const std::array<uint8_t, HeroLootRecord::kHeroBytes>& hero, bool whole);
