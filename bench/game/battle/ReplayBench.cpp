#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "bench/game/battle/BattleBenchStage.h"
#include "bench/game/sim/alloc_counter.h"
#include "engine/CCDirector.h"
#include "engine/core/CCAutoreleasePool.h"
#include "game/battle/OpponentDataRequest.h"
#include "game/battle/ReplayScene.h"
#include "game/battle/ReplayView.h"
#include "game/foundation/NetReader.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_map.h"
#include "game/world/SceneView.h"
#include "tools/loopback/LoopbackOpponent.h"

// A full replay: the loopback server's opponent (the neighbour's village) in a replay scene of
// the sample pack on a 1024 x 768 offscreen surface, played from a summary with every
// deployment a battle allows (100 soldiers of the pack's types 0 and 2, ten heroes, the first
// with an aura) and the longest end tick, 6000. Each figure has its baseline in the same
// process, so that runs compare as ratios:
// - the replay through its playback, ReplayView::update in frames of 30 ms at speed 1 and of
//   120 ms at speed 4 (what the scheduler's time scale makes of a 30 ms frame), each frame's
//   autorelease pool drained;
// - against a bare loop of the same steps, the tick's deployments and cc_game::tick, with the
//   scene view detached: the simulation alone; the bare loop must end on the playback's end
//   checksum, or the figures do not compare;
// - allocations per step of each.
// Nothing is drawn in the timed frames, so the figures are the main thread's CPU time.
namespace {

constexpr float kFrame = ReplayView::kTickMs / 1000.0f;
constexpr size_t kRecordCountAt = 8;
constexpr int32_t kSoldierTypes[] = {0, 0, 0, 2};
constexpr int32_t kHeroType = 12;
constexpr int32_t kAura = 1;

// The neighbour's village with the full summary.
ReplayData fullReplay() {
    const LoopbackOpponent server;
    ReplayData data;
    readRecords(loopbackOpponentPart(OpponentDataRequest::kPartBuildings, server), kRecordCountAt,
                data.buildings);
    readRecords(loopbackOpponentPart(OpponentDataRequest::kPartPlants, server), kRecordCountAt,
                data.plants);
    readRecords(loopbackOpponentPart(OpponentDataRequest::kPartAnimals, server), kRecordCountAt,
                data.animals);
    BattleRecordSummary& s = data.summary;
    s.endTick = BattleRecordSummary::kMaxEndTick;
    s.soldierCount = BattleRecordSummary::kMaxSoldiers;
    s.heroCount = BattleRecordSummary::kMaxHeroes;
    const int32_t far = cc_engine::kBuildingGridSize * cc_engine::kBuildingCellSize - 100;
    const int32_t middle = far / 2;
    for (int32_t n = 0; n < s.soldierCount; ++n) {
        const int32_t along = middle - 400 + 32 * (n / 4);
        const cc_engine::cc_point<int32_t> sides[] = {
            {100, along}, {far, along}, {along, 100}, {along, far}};
        const cc_engine::cc_point<int32_t> at = sides[n % 4];
        s.soldiers[static_cast<size_t>(n)] = {kSoldierTypes[n % std::size(kSoldierTypes)], at.x,
                                              at.y, 10 * n, 1};
    }
    for (int32_t n = 0; n < s.heroCount; ++n) {
        RecordedHeroDeploy& hero = s.heroes[static_cast<size_t>(n)];
        hero.type = kHeroType;
        hero.x = 100;
        hero.y = middle - 200 + 40 * n;
        hero.tick = 50 * n;
        hero.quality = 1;
        hero.level = 1;
        hero.buffId = n == 0 ? kAura : -1;
    }
    return data;
}

// A replay scene playing the full summary, entered by the director; kept until the next one
// replaces it.
class FullReplay {
public:
    FullReplay(BattleBenchStage& stage, const ReplayData& data) {
        ReplayScene* scene = ReplayScene::create();
        if (!scene) return;
        m_view = scene->getView();
        m_view->load(data);
        CCDirector* director = CCDirector::sharedDirector();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        stage.frames->stepBy(0);  // the scene enters after the frame's updates
    }
    bool ok(benchmark::State& state) const {
        if (m_view && m_view->tick() == 0) return true;
        state.SkipWithError("the replay scene did not start");
        return false;
    }
    ReplayView* view() const { return m_view; }

    // The playback to its end in frames of dt; answers the steps it ran.
    int32_t play(float dt) const {
        CCPoolManager* pools = CCPoolManager::sharedPoolManager();
        while (!m_view->ended()) {
            m_view->update(dt);
            pools->pop();
        }
        return m_view->tick();
    }

private:
    ReplayView* m_view = nullptr;  // the director's scene's
};

// Steps per second of the playback at speed range(0), and its allocations per step.
void BM_ReplayPlayback(benchmark::State& state) {
    BattleBenchStage stage(kFrame);
    if (!stage.ok(state)) return;
    const ReplayData data = fullReplay();
    const float frame = kFrame * static_cast<float>(state.range(0));
    int64_t steps = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const FullReplay replay(stage, data);
        if (!replay.ok(state)) break;
        const int64_t before = allocations_so_far();
        state.ResumeTiming();
        steps += replay.play(frame);
        state.PauseTiming();
        allocations += allocations_so_far() - before;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(steps);
    state.counters["allocs_per_step"] =
        steps > 0 ? static_cast<double>(allocations) / static_cast<double>(steps) : 0;
}
BENCHMARK(BM_ReplayPlayback)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The baseline: the same steps as a bare loop of the deployments and cc_game::tick, the scene
// view detached.
void BM_ReplayBareTicks(benchmark::State& state) {
    BattleBenchStage stage(kFrame);
    if (!stage.ok(state)) return;
    const ReplayData data = fullReplay();
    const FullReplay reference(stage, data);
    if (!reference.ok(state)) return;
    reference.play(kFrame);
    const uint32_t endChecksum = reference.view()->world().checksum();
    int64_t steps = 0;
    int64_t allocations = 0;
    bool sameReplay = true;
    for (auto _ : state) {
        state.PauseTiming();
        const FullReplay replay(stage, data);
        if (!replay.ok(state)) break;
        ReplayView* view = replay.view();
        cc_engine::cc_game& world = view->world();
        view->sceneView()->detach();
        const int64_t before = allocations_so_far();
        state.ResumeTiming();
        while (!view->ended()) {
            view->applyDeployments();
            world.tick();
        }
        state.PauseTiming();
        allocations += allocations_so_far() - before;
        sameReplay = sameReplay && world.checksum() == endChecksum;
        steps += view->tick();
        state.ResumeTiming();
    }
    if (!sameReplay) state.SkipWithError("the bare loop did not end on the playback's checksum");
    state.SetItemsProcessed(steps);
    state.counters["allocs_per_step"] =
        steps > 0 ? static_cast<double>(allocations) / static_cast<double>(steps) : 0;
}
BENCHMARK(BM_ReplayBareTicks)->Unit(benchmark::kMillisecond);

}  // namespace
