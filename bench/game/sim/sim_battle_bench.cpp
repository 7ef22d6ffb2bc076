#include <benchmark/benchmark.h>

#include "bench/game/sim/alloc_counter.h"
#include "bench/game/sim/bench_village.h"
#include "game/sim/cc_action_move.h"
#include "tools/sim_scenarios/fixture_unit_data.h"
#include "tools/sim_scenarios/golden_raid.h"
#include "tools/sim_scenarios/scripted_battle.h"

using namespace cc_engine;

namespace {

// Ticks per second of the golden raid, the battle whose checksums the determinism test checks:
// the village's preparation and the fight to its end, the checksum taken before every tick.
void BM_GoldenRaidTicks(benchmark::State& state) {
    const fixture_unit_data data;
    const battle_script script = golden_raid();
    int64_t ticks = 0;
    for (auto _ : state) {
        const battle_run run = run_scripted_battle(data, script);
        ticks += script.preparation_ticks + run.final_tick;
    }
    state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_GoldenRaidTicks)->Unit(benchmark::kMillisecond);

// Soldiers landing on the four sides of the walled village, one every 10 ticks.
constexpr int32_t kTroops = 40;
constexpr int32_t kDeployEvery = 10;
// The raid is stepped for this many ticks, checksum first, as the attack screen steps a fight.
constexpr int32_t kBattleTicks = 1500;

// Ticks per second of a raid: each soldier walks at the lobby through the walls.
void BM_ScriptedBattleTicks(benchmark::State& state) {
    const bench_unit_data data;
    const cc_point<int32_t> sides[] = {{60, 1100}, {2140, 1050}, {1100, 60}, {1050, 2140}};
    for (auto _ : state) {
        cc_game game(&data, false);
        build_walled_village(game);
        game.set_battle_active(true);
        game.restart();
        for (int32_t tick = 0; tick < kBattleTicks; ++tick) {
            if (tick % kDeployEvery == 0 && tick / kDeployEvery < kTroops) {
                const int32_t n = tick / kDeployEvery;
                const cc_point<int32_t> side = sides[n % 4];
                cc_unit* soldier = game.create_unit(kTeamAttacker, bench_units::kSoldier, {side.x + n, side.y + n});
                soldier->set_action(make_planned_move({1075, 1075}, 80));
            }
            benchmark::DoNotOptimize(game.checksum());
            game.tick();
        }
    }
    state.SetItemsProcessed(state.iterations() * kBattleTicks);
}
BENCHMARK(BM_ScriptedBattleTicks)->Unit(benchmark::kMillisecond);

// Ticks per second of a fight: armed soldiers land on the four sides, choose their targets,
// break through the walls and destroy the village while four archer towers shoot back.
void BM_FightingBattleTicks(benchmark::State& state) {
    const bench_unit_data data;
    const cc_point<int32_t> sides[] = {{60, 1100}, {2140, 1050}, {1100, 60}, {1050, 2140}};
    int64_t ticks = 0;
    for (auto _ : state) {
        cc_game game(&data, false);
        build_walled_village(game);
        for (cc_point<int32_t> origin : {cc_point<int32_t>{10, 20}, {31, 20}, {20, 10}, {20, 31}})
            game.place_building(kTeamDefender, bench_units::kArcherTower, origin, false);
        game.set_battle_active(true);
        game.restart();
        for (int32_t tick = 0; tick < kBattleTicks; ++tick) {
            if (tick % kDeployEvery == 0 && tick / kDeployEvery < kTroops) {
                const int32_t n = tick / kDeployEvery;
                const cc_point<int32_t> side = sides[n % 4];
                game.create_unit(kTeamAttacker, bench_units::kFighter, {side.x + n, side.y + n});
            }
            benchmark::DoNotOptimize(game.checksum());
            game.tick();
            ++ticks;
        }
    }
    state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_FightingBattleTicks)->Unit(benchmark::kMillisecond);

// 200 armed soldiers landing together, 50 along each side of the grid.
constexpr int32_t kCrowd = 200;
void land_crowd(cc_game& game) {
    for (int32_t n = 0; n < kCrowd; ++n) {
        const int32_t along = 100 + (n / 4) * 40;
        const cc_point<int32_t> sides[] = {{60, along}, {2140, along}, {along, 60}, {along, 2140}};
        game.create_unit(kTeamAttacker, bench_units::kFighter, sides[n % 4]);
    }
}

// The tick in which 200 troops that landed together first choose their targets and paths; the
// building of the world, the landing and the tick in which they take up their idle actions are
// not timed.
void BM_Landing200Tick(benchmark::State& state) {
    const bench_unit_data data;
    int64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            cc_game game(&data, false);
            build_defended_village(game);
            land_crowd(game);
            game.tick();  // the troops take up their idle actions, which decide from the next tick
            const int64_t before = allocations_so_far();
            state.ResumeTiming();
            game.tick();
            state.PauseTiming();
            allocations += allocations_so_far() - before;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_landing"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Landing200Tick)->Unit(benchmark::kMillisecond);

// Ticks per second of a fight of 200 soldiers against the defended village, checksum first as
// the attack screen steps it, from the landing to tick 600. Allocations are counted over the
// ticks after the first 100, when the fight has settled into walking and hitting.
constexpr int32_t kCrowdTicks = 600;
constexpr int32_t kSettledTick = 100;
void BM_Fight200Ticks(benchmark::State& state) {
    const bench_unit_data data;
    int64_t ticks = 0;
    int64_t settled_ticks = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        cc_game game(&data, false);
        build_defended_village(game);
        land_crowd(game);
        int64_t before = 0;
        for (int32_t tick = 0; tick < kCrowdTicks; ++tick) {
            if (tick == kSettledTick) before = allocations_so_far();
            benchmark::DoNotOptimize(game.checksum());
            game.tick();
        }
        allocations += allocations_so_far() - before;
        ticks += kCrowdTicks;
        settled_ticks += kCrowdTicks - kSettledTick;
    }
    state.SetItemsProcessed(ticks);
    state.counters["allocs_per_settled_tick"] = static_cast<double>(allocations) / static_cast<double>(settled_ticks);
}
BENCHMARK(BM_Fight200Ticks)->Unit(benchmark::kMillisecond);

}  // namespace
