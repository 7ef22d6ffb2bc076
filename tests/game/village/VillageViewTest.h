#pragma once
#include <cstdint>
#include <vector>

#include "tests/game/village/VillageSceneTest.h"

// The village layer over a fixture player state: the client-state tables of the village tests
// with unit records of this test's own (footprints, soldiers, a hero, animals, plants, treasure
// boxes and one soldier buff), the player state filled directly, and the real GameScene made
// from it and run on stepped frames.
class VillageViewTest : public VillageSceneTest {
protected:
    // Unit records.
    static constexpr int32_t kLobbyUnit = 1001;       // 4 x 4
    static constexpr int32_t kCampUnit = 10001;       // 3 x 3
    static constexpr int32_t kWorkshopUnit = 11001;   // 2 x 2
    static constexpr int32_t kMineUnit = 2001;        // 3 x 3
    static constexpr int32_t kOrnamentUnit = 100001;  // 1 x 1, no fight
    static constexpr int32_t kAnimalUnit = 301;
    static constexpr int32_t kPlantUnit = 401;      // 2 x 2
    static constexpr int32_t kSoldierUnit = 10100;  // type t at level 1: 10100 + 100 t
    static constexpr int32_t kSoldierBuff = 1;      // selects records 10100..10199
    // Treasure boxes: kind 0 a 1 x 1 box, kind 1 a 34 x 34 one that fits only an empty map.
    static constexpr int32_t kSmallBox = 70111;
    static constexpr int32_t kLargeBox = 70112;

    VillageViewTest();

    // A building record of the player state at a cell (x, y) of the 44-cell grid.
    s_building_info& addBuilding(uint32_t id, int16_t kind, int16_t level, int32_t x, int32_t y);
    // Hands the animals and plants over as their messages do.
    void setAnimals(const std::vector<tagAnimal>& animals);
    void setPlants(const std::vector<s_plant_data>& plants);
};
