#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "game/data/LootRules.h"
#include "game/data/s_building_info.h"
#include "game/data/tagHero.h"

// What an attack can take: the player's storage and, per opponent building and defending hero,
// its lootable gold, wood and meat by the loot rules, with the share still in place (the
// record's ratio: a building's falls with its hit points, a hero's is 1 or 0). Kept by the
// attack view, read by its HUD and result popup. Resources 0 gold, 1 wood, 2 meat.
class BattleLoot {
public:
    static constexpr int32_t kGold = 0, kWood = 1, kMeat = 2;

    // Rebuilds both maps from the opponent and reads the storage. A repeated building id or
    // hero type keeps the first; only heroes defending (slot 1) and not recovering give loot.
    // An instance gives what its buildings store and no hero meat.
    void reset(const std::vector<s_building_info>& buildings, const std::vector<tagHero>& heroes,
               bool isInstance, bool isContest);
    // The player's amounts and capacities from the resource manager, each amount at most its
    // capacity.
    void readStorage();
    // The share of a building's loot still in it; false for a building without an entry or a
    // fraction outside 0..1 (nothing changed).
    bool setRemaining(uint32_t buildingId, float fraction);
    // A defending hero's loot is all there (any fraction above 0) or taken (0); false for a hero
    // without an entry.
    bool setHeroAlive(int32_t heroType, float fraction);
    // The loot taken so far: over every building and hero the truncated taken share of its
    // lootable amount; saturates. 0 for a resource outside 0..2.
    uint32_t lootedTotal(int32_t resource) const;
    // A building's share still in place times its fill of the resource; 0 without an entry.
    float remainingOf(uint32_t buildingId, int32_t resource) const;
    // What a mine or storage shows of its loot: the share of wood left in a logging camp or
    // lumber storage (kinds 5, 6), of gold in a gold mine or storage (2, 3); 0 for other kinds.
    float fillOf(uint32_t buildingId, int16_t kind) const;

    int32_t gold = 0, wood = 0, meat = 0;
    int32_t goldMax = 0, woodMax = 0, meatMax = 0;
    std::map<uint32_t, BuildingLootRecord> buildings;  // by building id
    std::map<int32_t, HeroLootRecord> heroes;          // by hero type
    bool isContest = false;
};
