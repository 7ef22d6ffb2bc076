#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "game/data/s_building_info.h"
#include "game/data/tagHero.h"

// What an attack can take: the player's storage and, per opponent building and defending hero,
// the share of its loot still in place. Kept by the attack view, read by its HUD and result
// popup. The lootable amounts come with the battle's score and loot rules; until then every
// amount is 0 and every share whole.
class BattleLoot {
public:
    struct BuildingLoot {
        s_building_info record;
        std::array<uint32_t, 3> lootable{};  // 0 gold, 1 wood, 2 meat
        float remaining = 1.0f;              // 0..1
    };
    struct HeroLoot {
        tagHero record;
        std::array<uint32_t, 3> lootable{};
        float remaining = 1.0f;  // 1 or 0
    };

    // Rebuilds both maps from the opponent and reads the storage.
    void reset(const std::vector<s_building_info>& buildings, const std::vector<tagHero>& heroes,
               bool isInstance, bool isContest);
    // The player's amounts and capacities from the resource manager, each amount at most its
    // capacity.
    void readStorage();

    int32_t gold = 0, wood = 0, meat = 0;
    int32_t goldMax = 0, woodMax = 0, meatMax = 0;
    std::map<uint32_t, BuildingLoot> buildings;  // by building id
    std::map<int32_t, HeroLoot> heroes;          // by hero type
    bool isContest = false;
};
