#include <benchmark/benchmark.h>

#include "bench/game/sim/bench_village.h"
#include "game/sim/cc_pather.h"

using namespace cc_engine;

namespace {

// Path queries from the four edges of the grid to the lobby's fine cell, ending within 60
// units of it (a soldier's reach to a lobby).
void run_queries(benchmark::State& state, cc_game& game) {
    const cc_path_request requests[] = {
        {0, 44, {{43, 43, 60.0f, nullptr}}},
        {87, 40, {{43, 43, 60.0f, nullptr}}},
        {44, 0, {{43, 43, 60.0f, nullptr}}},
        {2, 85, {{43, 43, 60.0f, nullptr}}},
    };
    cc_pather& pather = game.map().pather();
    cc_path_result result;
    for (auto _ : state) {
        for (const cc_path_request& request : requests) {
            pather.find_path_to_any(request, result);
            benchmark::DoNotOptimize(result.path.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(requests)));
}

void BM_PathOpenField(benchmark::State& state) {
    const bench_unit_data data;
    cc_game game(&data, true);
    run_queries(state, game);
}
BENCHMARK(BM_PathOpenField);

void BM_PathWalledVillage(benchmark::State& state) {
    const bench_unit_data data;
    cc_game game(&data, true);
    build_walled_village(game);
    run_queries(state, game);
}
BENCHMARK(BM_PathWalledVillage);

}  // namespace
