#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "game/data/LootRules.h"
#include "game/data/s_building_info.h"
#include "game/data/tagHero.h"

// What the buildings of a village hold and would yield, by building id, on the loot rules.
// Kept for another player's village, which has no resource manager of its own.
class LootMap {
public:
    // Resource 0 is gold, 1 wood.
    static constexpr int32_t kGold = 0;
    static constexpr int32_t kWood = 1;

    // Takes every building whole; a repeated id keeps its first record. The heroes and the two
    // further arguments change nothing of the fill the buildings show.
    void build(const std::vector<s_building_info>& buildings, const std::vector<tagHero>& heroes,
               int32_t, int32_t);
    // A building's stock of the resource over its capacity; 0 for an unknown building or a
    // capacity of 0.
    float fillRatio(int32_t buildingId, int32_t resource) const;
    const BuildingLootRecord* find(int32_t buildingId) const;

private:
    std::map<int32_t, BuildingLootRecord> m_buildings;
};
