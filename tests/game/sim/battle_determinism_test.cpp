#include <gtest/gtest.h>

#include <map>

#include "game/sim/cc_checksum.h"
#include "tests/game/sim/scripted_battle.h"
#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;
namespace units = fixture_units;

namespace {

// Unit ids of the raid's village, dealt in the order the buildings are placed: the lobby,
// the four towers, ..., then the walls from 13 on.
constexpr int32_t kFirstTowerId = 1;
constexpr int32_t kFirstWallId = 13;
// The walls take 32 ids and the chain tower one; the first troop deployed comes after them.
constexpr int32_t kFirstTroopId = kFirstWallId + 32 + 1;

// A walled village: a lobby inside a ring of walls, four towers, a mortar, a line tower, a chain
// tower, two mines and a storage outside it, a decoration, and neutral ground items. Soldiers,
// a wall breaker, a tower buster, heroes and a guard land on their ticks; some walk to a point
// first, the rest decide for themselves. Five heroes carry skills: a critical strike, a summons
// of two troops, a shield that explodes, an attack aura and a gold-loot bonus. The defence
// shoots back with tracking arrows, mortar shells, line shots and lightning chains. One blow
// destroys a tower early, so that every walker re-paths.
battle_script raid() {
    battle_script script;
    script.preparation_ticks = 40;
    script.buildings = {
        {kTeamDefender, units::kLobby, {20, 20}},     {kTeamDefender, units::kTower, {14, 14}},
        {kTeamDefender, units::kTower, {27, 14}},     {kTeamDefender, units::kTower, {14, 27}},
        {kTeamDefender, units::kTower, {27, 27}},     {kTeamDefender, units::kGoldMine, {10, 20}},
        {kTeamDefender, units::kGoldMine, {32, 20}},  {kTeamDefender, units::kStorage, {20, 10}},
        {kTeamDefender, units::kDecoration, {5, 5}},  {kTeamNeutral, units::kGoldMine, {36, 36}},
        {kTeamNeutral, units::kFlowerBed, {8, 30}},   {kTeamDefender, units::kMortar, {20, 30}},
        {kTeamDefender, units::kLineTower, {30, 10}},
    };
    for (int32_t i = 17; i <= 25; ++i) {
        script.buildings.push_back({kTeamDefender, units::kWall, {i, 17}});
        script.buildings.push_back({kTeamDefender, units::kWall, {i, 25}});
    }
    for (int32_t i = 18; i <= 24; ++i) {
        script.buildings.push_back({kTeamDefender, units::kWall, {17, i}});
        script.buildings.push_back({kTeamDefender, units::kWall, {25, i}});
    }
    // A tower that casts a lightning chain every third shot, its id after the walls.
    script.buildings.push_back({kTeamDefender, units::kChainTower, {12, 31}});
    script.deployments = {
        {0, units::kSoldier, {100, 1000}, false, {}, 0},
        {0, units::kSoldier, {100, 1050}, false, {}, 0},
        {12, units::kGuardHero, {1000, 60}, true, {725, 725}, 60},
        {20, units::kStrikeHero, {1000, 2150}, false, {}, 0},
        {30, units::kGuard, {2100, 2100}, false, {}, 0},
        {45, units::kSoldier, {2150, 1000}, true, {1625, 1025}, 40},
        {50, units::kSummoner, {2150, 2150}, false, {}, 0},
        {60, units::kWallBreaker, {1100, 100}, false, {}, 0},
        {70, units::kShieldHero, {60, 2000}, false, {}, 0},
        {75, units::kAuraHero, {100, 1950}, false, {}, 0},
        {90, units::kTowerBuster, {2100, 100}, false, {}, 0},
        {100, units::kLootHero, {2100, 1500}, false, {}, 0},
        {160, units::kSoldier, {60, 60}, true, {1075, 1075}, 0},
        {161, units::kSoldier, {2000, 60}, false, {}, 0},
        {200, units::kQuickHero, {100, 2100}, false, {}, 0},
        {240, units::kTimedSoldier, {60, 1500}, false, {}, 0},
        {240, units::kTimedSoldier, {60, 1550}, false, {}, 0},
        {300, units::kWallFirst, {1500, 2150}, false, {}, 0},
    };
    script.blows = {
        {150, kFirstTowerId, 500},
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
    // The troops destroy every defender but the walls; the fight stops before tick 1752.
    EXPECT_EQ(1752, run.final_tick);
    EXPECT_EQ(0, run.defenders_left);
    EXPECT_EQ(10, run.attackers_left);
    ASSERT_EQ(static_cast<size_t>(run.final_tick), run.checksums.size());
    // Every skill of the raid took effect: units reported per kind, and the two summons.
    EXPECT_EQ((std::map<int32_t, int32_t>{{0, 13}, {1, 27}, {5, 8}, {11, 9}, {14, 87}}), run.skill_hits);
    EXPECT_EQ(2, run.summoned);
    // Recorded from this run; a change is a change of the simulation, made on purpose.
    EXPECT_EQ(0x96074FF8u, run.final_checksum);
    EXPECT_EQ(0x8C400A4Au, checksum_of(run.checksums));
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
