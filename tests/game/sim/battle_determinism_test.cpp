#include <gtest/gtest.h>

#include <map>

#include "game/sim/cc_checksum.h"
#include "tests/game/sim/sim_test_world.h"
#include "tools/sim_scenarios/golden_raid.h"
#include "tools/sim_scenarios/scripted_battle.h"

using namespace cc_engine;
namespace units = fixture_units;

namespace {

uint32_t checksum_of(const std::vector<uint32_t>& checksums) {
    cc_checksum_impl sum;
    for (uint32_t value : checksums) feed_u32(sum, value);
    return sum.value();
}

}  // namespace

TEST(BattleDeterminism, ScriptedRaidEndsWithTheSameChecksums) {
    const fixture_unit_data data;
    const battle_run run = run_scripted_battle(data, golden_raid());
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
    const battle_run first = run_scripted_battle(data, golden_raid());
    const battle_run second = run_scripted_battle(data, golden_raid());
    EXPECT_EQ(first.checksums, second.checksums);
    EXPECT_EQ(first.final_checksum, second.final_checksum);
    const battle_run replay = run_scripted_battle(data, golden_raid(), true);
    EXPECT_EQ(first.checksums, replay.checksums);
    EXPECT_EQ(first.final_tick, replay.final_tick);
    EXPECT_EQ(first.final_checksum, replay.final_checksum);
}

TEST(BattleDeterminism, TheFightStopsWhenTheAttackIsSpentOrTimeIsUp) {
    const fixture_unit_data data;
    battle_script spent = golden_raid();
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
