#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "bench/game/sim/bench_village.h"

using namespace cc_engine;

namespace {

// Crowds landing together, each twice the one before: the tick's growth per doubling is the
// ratio of one crowd's tick to the tick of the crowd before it.
constexpr std::array<int32_t, 5> kCrowds = {50, 100, 200, 400, 800};
// One tick of the battle, in milliseconds of thread CPU: the largest crowd's landing must fit.
constexpr double kTickBudgetMs = 30.0;
// The grid's edge, in world units, and the margin kept from its ends along a side.
constexpr int32_t kWorldExtent = 2200;
constexpr int32_t kSideMargin = 100;

double thread_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// A village with four archer towers outside its walls and the battle begun.
void build_defended_village(cc_game& game) {
    build_walled_village(game);
    for (cc_point<int32_t> origin : {cc_point<int32_t>{10, 20}, {31, 20}, {20, 10}, {20, 31}})
        game.place_building(kTeamDefender, bench_units::kArcherTower, origin, false);
    game.set_battle_active(true);
    game.restart();
}

// `crowd` armed soldiers landing together, a quarter along each side of the grid, spread evenly
// between its margins.
void land_crowd(cc_game& game, int32_t crowd) {
    const int32_t per_side = std::max(1, crowd / 4);
    const int32_t spacing = (kWorldExtent - 2 * kSideMargin) / per_side;
    for (int32_t n = 0; n < crowd; ++n) {
        const int32_t along = kSideMargin + (n / 4) * spacing;
        const cc_point<int32_t> sides[] = {{60, along}, {2140, along}, {along, 60}, {along, 2140}};
        game.create_unit(kTeamAttacker, bench_units::kFighter, sides[n % 4]);
    }
}

// Thread CPU of the tick in which a crowd that landed together first chooses its targets and
// paths; the world's building, the landing and the tick in which the troops take up their idle
// actions are not counted.
double landing_tick_ms(const bench_unit_data& data, int32_t crowd) {
    cc_game game(&data, false);
    build_defended_village(game);
    land_crowd(game, crowd);
    game.tick();
    const double start = thread_cpu_ms();
    game.tick();
    return thread_cpu_ms() - start;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Each iteration lands every crowd once, smallest first, so that the crowds alternate and share
// the machine's load. Counters: each crowd's median tick in ms of thread CPU, the median of each
// doubling's ratio (taken within one iteration), the worst of those medians, and the largest
// crowd's tick as a share of the tick budget.
void BM_LandingTickGrowth(benchmark::State& state) {
    const bench_unit_data data;
    std::array<std::vector<double>, kCrowds.size()> ticks;
    std::array<std::vector<double>, kCrowds.size() - 1> ratios;
    for (auto _ : state) {
        std::array<double, kCrowds.size()> round{};
        for (size_t i = 0; i < kCrowds.size(); ++i) {
            round[i] = landing_tick_ms(data, kCrowds[i]);
            ticks[i].push_back(round[i]);
        }
        for (size_t i = 1; i < kCrowds.size(); ++i) ratios[i - 1].push_back(round[i] / round[i - 1]);
    }
    double worst = 0.0;
    for (size_t i = 0; i < kCrowds.size(); ++i) {
        state.counters["ms_" + std::to_string(kCrowds[i])] = median(ticks[i]);
        if (i == 0) continue;
        const double ratio = median(ratios[i - 1]);
        worst = std::max(worst, ratio);
        state.counters["x_" + std::to_string(kCrowds[i]) + "/" + std::to_string(kCrowds[i - 1])] = ratio;
    }
    state.counters["worst_doubling"] = worst;
    state.counters["budget_share_800"] = median(ticks.back()) / kTickBudgetMs;
}
BENCHMARK(BM_LandingTickGrowth)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
