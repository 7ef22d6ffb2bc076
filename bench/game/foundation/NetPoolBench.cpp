// Allocate and release pairs of the transport's size-class pools, for message-sized blocks,
// beside the system allocator.
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "game/foundation/SizeClassPool.h"
#include "game/foundation/SpinSizeClassPool.h"

namespace {

// Sizes of a typical stream of requests and replies.
constexpr size_t kSizes[] = {16, 24, 88, 40, 200, 12, 1500, 64};
constexpr uint32_t kBudget = 0x40000;

struct System {
    explicit System(uint32_t) {}
    void* allocate(size_t n) { return std::malloc(n); }
    void release(void* block) { std::free(block); }
};

template <class Pool>
void BM_AllocateRelease(benchmark::State& state) {
    Pool pool(kBudget);
    void* held[8];
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i) held[i] = pool.allocate(kSizes[i]);
        benchmark::DoNotOptimize(held);
        for (int i = 0; i < 8; ++i) pool.release(held[i]);
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK_TEMPLATE(BM_AllocateRelease, SizeClassPool);
BENCHMARK_TEMPLATE(BM_AllocateRelease, SpinSizeClassPool);
BENCHMARK_TEMPLATE(BM_AllocateRelease, System);

}  // namespace
