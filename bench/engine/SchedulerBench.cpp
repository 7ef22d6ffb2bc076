/*
 * Times repeated scheduler.update calls at a fixed step of 1/60 second over a mix of targets whose
 * callbacks only add the step to a float, so the figure is mostly the scheduler's own dispatch.
 */
#include <benchmark/benchmark.h>

#include <deque>

#include "engine/CCScheduler.h"

namespace {

class Target : public CCObject {
public:
    void update(float dt) override { m_total += dt; }
    void tick(float elapsed) { m_total += elapsed; }
    float m_total = 0;
};

// One scheduler tick over 1,000 targets: half per-frame updates spread over the priority
// lists, half repeating timers.
void BM_SchedulerTick(benchmark::State& state) {
    const int targets = static_cast<int>(state.range(0));
    std::deque<Target> objects(targets);
    CCScheduler scheduler;
    // Even indexes get priorities from -3 to 3, as i = 0 gives -3 and i = 8 gives -2.
    for (int i = 0; i < targets; ++i) {
        if (i % 2 == 0)
            scheduler.scheduleUpdateForTarget(&objects[i], (i % 7) - 3, false);
        else
            scheduler.scheduleSelector(schedule_selector(Target::tick), &objects[i], 0, false);
    }
    for (auto _ : state) scheduler.update(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * targets);
    scheduler.unscheduleAll();
}
BENCHMARK(BM_SchedulerTick)->Arg(1000);

}  // namespace
