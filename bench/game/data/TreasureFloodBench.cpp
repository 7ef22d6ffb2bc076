// Floods of new-chest messages as the server's bytes, dispatched into the treasure manager: the
// time they take and the memory the manager rises by, for a kind the map shows and one it does
// not.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/CCDirector.h"
#include "game/data/TreasureManager.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetWriter.h"
#include "tests/support/PeakMemory.h"

namespace {

void BM_ChestUpdateFlood(benchmark::State& state, int32_t kind) {
    CCDirector::sharedDirector();
    TreasureManager* treasures = TreasureManager::instance();
    treasures->reset();
    NetWriter update("NET_SIS_update_treasure", 16);
    update.i32At(8, 0);
    update.i32At(12, kind);
    const std::vector<uint8_t> message = update.bytes();
    const int64_t count = state.range(0);
    int64_t rise = 0;
    for (auto _ : state) {
        rise = PeakMemory::riseDuring([&] {
            for (int64_t i = 0; i < count; ++i)
                NetDispatcher::instance()->dispatch(message.data(),
                                                    static_cast<uint32_t>(message.size()), 0);
        });
    }
    state.counters["rise_MiB"] = static_cast<double>(rise) / (1024.0 * 1024.0);
    state.counters["chests"] = static_cast<double>(treasures->chests().size());
    state.SetItemsProcessed(state.iterations() * count);
    treasures->reset();
}
BENCHMARK_CAPTURE(BM_ChestUpdateFlood, free_chests, 0)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChestUpdateFlood, unknown_kind, 7)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
