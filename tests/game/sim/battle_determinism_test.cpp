#include <gtest/gtest.h>

#include "game/sim/cc_checksum.h"
#include "tests/game/sim/scripted_battle.h"
#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;
namespace units = fixture_units;

namespace {

// Unit ids of the raid's village, dealt in the order the buildings are placed.
constexpr int32_t kLobbyId = 0;
constexpr int32_t kFirstTowerId = 1;
constexpr int32_t kFirstMineId = 5;
constexpr int32_t kStorageId = 7;
constexpr int32_t kDecorationId = 8;
constexpr int32_t kFirstWallId = 11;
// The walls take 32 ids; the first troop deployed comes after them.
constexpr int32_t kFirstTroopId = kFirstWallId + 32;

// A walled village: a lobby inside a ring of walls, four towers, two mines and a storage
// outside it, a decoration, and neutral ground items. Five soldiers, a hero and a guard land on
// their ticks and walk at the buildings; blows destroy a tower (every walker re-paths), part of
// the wall, then the rest, until only walls stand.
battle_script raid() {
    battle_script script;
    script.preparation_ticks = 40;
    script.buildings = {
        {kTeamDefender, units::kLobby, {20, 20}},     {kTeamDefender, units::kTower, {14, 14}},
        {kTeamDefender, units::kTower, {27, 14}},     {kTeamDefender, units::kTower, {14, 27}},
        {kTeamDefender, units::kTower, {27, 27}},     {kTeamDefender, units::kGoldMine, {10, 20}},
        {kTeamDefender, units::kGoldMine, {32, 20}},  {kTeamDefender, units::kStorage, {20, 10}},
        {kTeamDefender, units::kDecoration, {5, 5}},  {kTeamNeutral, units::kGoldMine, {36, 36}},
        {kTeamNeutral, units::kFlowerBed, {8, 30}},
    };
    for (int32_t i = 17; i <= 25; ++i) {
        script.buildings.push_back({kTeamDefender, units::kWall, {i, 17}});
        script.buildings.push_back({kTeamDefender, units::kWall, {i, 25}});
    }
    for (int32_t i = 18; i <= 24; ++i) {
        script.buildings.push_back({kTeamDefender, units::kWall, {17, i}});
        script.buildings.push_back({kTeamDefender, units::kWall, {25, i}});
    }
    script.deployments = {
        {0, units::kSoldier, {100, 1000}, true, {1075, 1075}, 80},
        {0, units::kSoldier, {100, 1050}, true, {1075, 1075}, 80},
        {12, units::kHero, {1000, 60}, true, {725, 725}, 60},
        {30, units::kGuard, {2100, 2100}, true, {1375, 1375}, 60},
        {45, units::kSoldier, {2150, 1000}, true, {1625, 1025}, 40},
        {160, units::kSoldier, {60, 60}, true, {1075, 1075}, 0},
        {161, units::kSoldier, {2000, 60}, false, {}, 0},
    };
    script.blows = {
        {150, kFirstTowerId, 500},
        {200, kFirstWallId, 300},
        {200, kFirstWallId + 1, 300},
        {350, kFirstTowerId + 1, 500},
        {350, kFirstTowerId + 2, 500},
        {350, kFirstTowerId + 3, 500},
        {350, kFirstMineId, 400},
        {350, kFirstMineId + 1, 400},
        {420, kStorageId, 900},
        {420, kDecorationId, 10},
        {500, kLobbyId, 2000},
    };
    return script;
}

uint32_t checksum_of(const std::vector<uint32_t>& checksums) {
    cc_checksum_impl sum;
    for (uint32_t value : checksums) feed_u32(sum, value);
    return sum.value();
}

}  // namespace

TEST(BattleDeterminism, ScriptedRaidEndsWithTheSameChecksums) {
    const fixture_unit_data data;
    const battle_run run = run_scripted_battle(data, raid());
    // The last defender but the walls falls on tick 500; the fight stops before tick 501.
    EXPECT_EQ(501, run.final_tick);
    ASSERT_EQ(static_cast<size_t>(run.final_tick), run.checksums.size());
    // Recorded from this run; a change is a change of the simulation, made on purpose.
    EXPECT_EQ(0x002953C8u, run.final_checksum);
    EXPECT_EQ(0xAA54D925u, checksum_of(run.checksums));
}

TEST(BattleDeterminism, TwoRunsAndAReplayRecordTheSameChecksums) {
    const fixture_unit_data data;
    const battle_run first = run_scripted_battle(data, raid());
    const battle_run second = run_scripted_battle(data, raid());
    EXPECT_EQ(first.checksums, second.checksums);
    EXPECT_EQ(first.final_checksum, second.final_checksum);
    const battle_run replay = run_scripted_battle(data, raid(), true);
    EXPECT_EQ(first.checksums, replay.checksums);
    EXPECT_EQ(first.final_tick, replay.final_tick);
    EXPECT_EQ(first.final_checksum, replay.final_checksum);
}

TEST(BattleDeterminism, TheFightStopsWhenTheAttackIsSpentOrTimeIsUp) {
    const fixture_unit_data data;
    battle_script spent = raid();
    spent.blows = {{7, kFirstTroopId, 1000}};  // the only soldier falls on tick 7
    spent.deployments.resize(1);
    EXPECT_EQ(8, run_scripted_battle(data, spent).final_tick);

    // A troop still to deploy keeps the fight going until the time is up.
    battle_script waiting;
    waiting.buildings = {{kTeamDefender, units::kGoldMine, {20, 20}}};
    waiting.deployments = {{kFightTicks + 1, units::kSoldier, {60, 60}, false, {}, 0}};
    const battle_run timed_out = run_scripted_battle(data, waiting);
    EXPECT_EQ(kFightTicks, timed_out.final_tick);
    EXPECT_EQ(static_cast<size_t>(kFightTicks), timed_out.checksums.size());
}
