#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/game/sim/bench_village.h"

using namespace cc_engine;

namespace {

// Crowds landing together, each twice the one before: a tick's growth per doubling is the ratio
// of one crowd's tick to the tick of the crowd before it, for the landing tick and for the mean
// tick of the fight that follows.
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

// The ticks after the landing over which a fight's tick is averaged: the troops walk to their
// targets and hit them, and the towers shoot back.
constexpr int32_t kFightTicks = 600;

// Thread CPU of one crowd's battle: the tick in which the crowd, landed together, first
// chooses its targets and paths (the world's building, the landing and the tick in which the
// troops take up their idle actions are not counted), and the mean of the `fight_ticks` after it.
struct crowd_ticks {
    double landing_ms;
    double fight_ms;
    uint32_t checksum;  // the world's after the last tick: builds of the same simulation agree
};
crowd_ticks crowd_battle(const bench_unit_data& data, int32_t crowd, int32_t fight_ticks = kFightTicks) {
    cc_game game(&data, false);
    build_defended_village(game);
    land_crowd(game, crowd);
    game.tick();
    const double start = thread_cpu_ms();
    game.tick();
    const double landed = thread_cpu_ms();
    for (int32_t tick = 0; tick < fight_ticks; ++tick) game.tick();
    const double fought = thread_cpu_ms();
    return {landed - start, fight_ticks > 0 ? (fought - landed) / fight_ticks : 0.0, game.checksum()};
}

std::string hex(uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Medians of one measure per crowd and of each doubling's ratio, each ratio taken within one
// round so that the crowds it compares shared the machine's load.
class growth_table {
public:
    void add_round(const std::array<double, kCrowds.size()>& round) {
        for (size_t i = 0; i < kCrowds.size(); ++i) {
            m_values[i].push_back(round[i]);
            if (i > 0) m_ratios[i - 1].push_back(round[i] / round[i - 1]);
        }
    }
    // Counters named after the measure: each crowd's median in ms, each doubling's median ratio
    // and the worst of them.
    void report(benchmark::State& state, const std::string& measure) const {
        double worst = 0.0;
        for (size_t i = 0; i < kCrowds.size(); ++i) {
            state.counters[measure + "_ms_" + std::to_string(kCrowds[i])] = median(m_values[i]);
            if (i == 0) continue;
            const double ratio = median(m_ratios[i - 1]);
            worst = std::max(worst, ratio);
            state.counters[measure + "_x_" + std::to_string(kCrowds[i]) + "/" + std::to_string(kCrowds[i - 1])] = ratio;
        }
        state.counters[measure + "_worst_doubling"] = worst;
    }
    double largest_median() const { return median(m_values.back()); }

private:
    std::array<std::vector<double>, kCrowds.size()> m_values;
    std::array<std::vector<double>, kCrowds.size() - 1> m_ratios;
};

// Each iteration lands every crowd once, smallest first, so that the crowds alternate. Counters
// for the landing tick and for the mean fight tick after it (see growth_table), and the largest
// crowd's landing tick as a share of the tick budget.
void BM_LandingTickGrowth(benchmark::State& state) {
    const bench_unit_data data;
    growth_table landing;
    growth_table fight;
    std::array<uint32_t, kCrowds.size()> checksums{};
    for (auto _ : state) {
        std::array<double, kCrowds.size()> landing_round{};
        std::array<double, kCrowds.size()> fight_round{};
        for (size_t i = 0; i < kCrowds.size(); ++i) {
            const crowd_ticks ticks = crowd_battle(data, kCrowds[i]);
            landing_round[i] = ticks.landing_ms;
            fight_round[i] = ticks.fight_ms;
            checksums[i] = ticks.checksum;
        }
        landing.add_round(landing_round);
        fight.add_round(fight_round);
    }
    landing.report(state, "landing");
    fight.report(state, "fight");
    state.counters["landing_budget_share_800"] = landing.largest_median() / kTickBudgetMs;
    std::string label = "checksums";
    for (size_t i = 0; i < kCrowds.size(); ++i) label += " " + std::to_string(kCrowds[i]) + ":" + hex(checksums[i]);
    state.SetLabel(label);
}
BENCHMARK(BM_LandingTickGrowth)->Unit(benchmark::kMillisecond)->Iterations(7);

// The landing tick of one crowd alone, without the fight: many samples of it in little time, for
// comparing builds of the path search.
void BM_LandingTick(benchmark::State& state) {
    const bench_unit_data data;
    const auto crowd = static_cast<int32_t>(state.range(0));
    std::vector<double> ticks;
    for (auto _ : state) {
        const crowd_ticks landed = crowd_battle(data, crowd, 0);
        state.SetIterationTime(landed.landing_ms * 1e-3);
        ticks.push_back(landed.landing_ms);
        state.SetLabel("checksum " + hex(landed.checksum));
    }
    state.counters["landing_ms_median"] = median(ticks);
}
BENCHMARK(BM_LandingTick)->Arg(50)->Arg(800)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
