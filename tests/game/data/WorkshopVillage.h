#pragma once
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "tests/game/data/VillageTest.h"

// A village with two idle workshops, logged in at localNow: lobby 1 (level 3, 1000 meat of
// 5000), gold storage 3 (level 2, 800 of 2000), wood storage 4 (level 1, 500 of 1000),
// workshops 11 and 12, gold mines 20 (level 1) and 21 (level 2), wall 30, barracks 40 under
// construction, altar 50. The player is of level 3 with 100 diamonds; the plant seed is
// kPlantSeed.
class WorkshopVillage : public VillageTest {
protected:
    static constexpr uint32_t kPlantSeed = 4242;

    void SetUp() override {
        VillageTest::SetUp();
        clock->set(localNow);
        PlayerRecord record;
        record.setU32At(PlayerRecord::kPlayerId, 7);
        record.setI16At(PlayerRecord::kLevel, 3);
        record.setI32At(PlayerRecord::kDiamonds, 100);
        s_building_info lobby = building(1, PlayerState::kLobby, 3);
        lobby.meat = 1000;
        s_building_info gold = building(3, PlayerState::kGoldStorage, 2);
        gold.gold = 800;
        s_building_info wood = building(4, PlayerState::kWoodStorage, 1);
        wood.wood = 500;
        s_building_info mine = building(20, PlayerState::kGoldMine, 1);
        mine.harvestTime = localNow;
        s_building_info mine2 = building(21, PlayerState::kGoldMine, 2);
        mine2.harvestTime = localNow;
        deliver({playerData(record, kPlantSeed, 99),
                 buildingList({lobby, gold, wood, workshop(11, -1, 0), workshop(12, -1, 0), mine,
                               mine2, building(30, 8, 1), building(40, PlayerState::kBarracks, 0),
                               building(50, PlayerState::kAltar, 1)})});
        events.clear();
    }

    // Proves that nothing was sent since the mark: a move of the barracks is the next request.
    void expectNothingSent() { VillageTest::expectNothingSent(40); }

    static uint32_t idOf(const char* name) { return hashName(name); }
};
