#pragma once
#include <cstdint>

struct s_building_info;

// A screen that shows a battle and knows which buildings it loots: the attack and replay
// screens. The scene view asks it whether a destroyed building leaves a ruin.
class LootRecordSource {
public:
    virtual ~LootRecordSource() = default;
    // The loot record of a building unit; null when it has none.
    virtual const s_building_info* findBuildingLoot(int32_t unitId) const = 0;
};
