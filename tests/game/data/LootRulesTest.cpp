/*
 * Pins down the arithmetic of loot: what a building or a hero yields, how full a store is, and how
 * far a lobby level gap lowers the share. The records are made in place and handed to free
 * functions. Only the level gap also needs the player's own building list delivered first, since
 * it compares the two lobbies.
 */
#include "game/data/LootRules.h"

#include <gtest/gtest.h>

#include "tests/game/data/VillageTest.h"

namespace {

class LootRulesTest : public VillageTest {};

TEST_F(LootRulesTest, StoragesAndTheLobbyGiveAFifthAtMost200000AndProducersHalf) {
    struct Case {
        int16_t kind;
        int32_t type;
        uint32_t held;
        float factor;
        uint32_t loot;
    };
    // Divisions drop the remainder before the factor applies: 999 / 5 gives 199 and 301 / 2 gives
    // 150, while 1000 / 5 = 200 times 0.8 gives 160.
    const Case cases[] = {
        {PlayerState::kGoldStorage, 0, 1000004, 1.0f, 200000},  // 1000004 / 5 in whole numbers
        {PlayerState::kGoldStorage, 0, 1000005, 0.5f, 100000},
        {PlayerState::kGoldStorage, 0, 999, 1.0f, 199},
        {PlayerState::kWoodStorage, 1, 1000, 0.8f, 160},
        {PlayerState::kLobby, 2, 501, 1.0f, 100},
        {PlayerState::kGoldMine, 0, 301, 1.0f, 150},
        {PlayerState::kLoggingCamp, 1, 100, 0.5f, 25},
        {PlayerState::kBarracks, 0, 1000, 1.0f, 0},
        {PlayerState::kGoldStorage, 3, 1000, 1.0f, 0},  // no such resource
        {PlayerState::kGoldStorage, -1, 1000, 1.0f, 0},
    };
    for (const Case& c : cases) {
        s_building_info b = building(1, c.kind, 1);
        // The three resources hold the same amount, so only the building's kind and the type asked
        // can change the result.
        b.gold = b.wood = b.meat = c.held;
        EXPECT_EQ(lootOf(b, c.type, false, c.factor), c.loot)
            << c.kind << " " << c.type << " " << c.held;
        // With the flag set, the whole amount comes back without share, cap or factor, even from
        // the barracks; a type outside 0 to 2 still gives 0.
        EXPECT_EQ(lootOf(b, c.type, true, c.factor), c.type >= 0 && c.type <= 2 ? c.held : 0u);
    }
}

TEST_F(LootRulesTest, BuildingRecordsAddTheStorageBonusAndRatiosReadTheCapacity) {
    s_building_info gold = building(3, PlayerState::kGoldStorage, 2);
    gold.gold = 1000;
    BuildingLootRecord out;
    buildingLootRecord(out, gold, false, 0.5f);
    EXPECT_EQ(out.building.id, 3u);
    // A fifth of 1000 is 200, halved by the factor to 100, and the storage bonus of 500 comes on
    // top.
    EXPECT_EQ(out.gold, 100u + 500u);
    EXPECT_EQ(out.wood, 0u);
    EXPECT_FLOAT_EQ(out.ratio, 1.0f);
    buildingLootRecord(out, gold, true, 0.5f);
    EXPECT_EQ(out.gold, 1000u) << "the whole amount, no bonus";

    EXPECT_EQ(capacityOf(gold, 0), 2000);
    EXPECT_EQ(capacityOf(gold, 4), 0);
    EXPECT_FLOAT_EQ(fillRatio(gold, 0), 0.5f);
    EXPECT_FLOAT_EQ(fillRatio(building(6, PlayerState::kBarracks, 9), 0), 0.0f);
}

TEST_F(LootRulesTest, TheLevelGapLowersTheFactorAndHeroesGiveMeatByLevelAndQuality) {
    deliver({buildingList({building(1, PlayerState::kLobby, 4)})});
    // The player's lobby is level 4: two levels below gives 0.5, one below 0.8, and an equal or
    // higher opponent the full 1.0.
    const std::pair<int16_t, float> gaps[] = {{2, 0.5f}, {3, 0.8f}, {4, 1.0f}, {6, 1.0f}};
    for (const auto& gap : gaps) {
        // The barracks come first in the map, so the lobby has to be found by its kind and not by
        // its place.
        const std::map<uint32_t, s_building_info> opponent = {
            {9, building(9, PlayerState::kBarracks, 1)},
            {12, building(12, PlayerState::kLobby, gap.first)}};
        EXPECT_FLOAT_EQ(levelGapFactor(opponent), gap.second) << gap.first;
    }
    EXPECT_FLOAT_EQ(levelGapFactor({}), 1.0f) << "no lobby";

    std::array<uint8_t, HeroLootRecord::kHeroBytes> hero{};
    hero[2] = 3;  // quality
    hero[4] = 7;  // star level
    HeroLootRecord out;
    heroLootRecord(out, hero, false);
    // 70 for the star level and 60 for the quality make 130 meat. The flag works the other way
    // round than for buildings: set, it leaves a hero with none.
    EXPECT_EQ(out.meat, 7u * 10 + 3u * 20);
    EXPECT_EQ(out.gold + out.wood, 0u);
    EXPECT_EQ(out.hero, hero);
    heroLootRecord(out, hero, true);
    EXPECT_EQ(out.meat, 0u);
}

}  // namespace
