/*
 * Rebuilds loot records from a village's building list, one per building id, and answers lookups
 * and stock ratios from them, so before the first build every id counts as unknown.
 */
#include "game/village/LootMap.h"

void LootMap::build(const std::vector<s_building_info>& buildings, const std::vector<tagHero>&,
                    int32_t, int32_t) {
    m_buildings.clear();
    for (const s_building_info& building : buildings) {
        BuildingLootRecord record;
        buildingLootRecord(record, building, true, 1.0f);
        m_buildings.emplace(static_cast<int32_t>(building.id), record);
    }
}

float LootMap::fillRatio(int32_t buildingId, int32_t resource) const {
    const BuildingLootRecord* record = find(buildingId);
    return record ? ::fillRatio(record->building, resource) : 0.0f;
}

// The pointer reaches into the map, so it must not be kept across another build, which clears the
// records.
const BuildingLootRecord* LootMap::find(int32_t buildingId) const {
    const auto found = m_buildings.find(buildingId);
    return found == m_buildings.end() ? nullptr : &found->second;
}
