#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "bench/game/battle/BattleBenchStage.h"
#include "bench/game/battle/ListeningSession.h"
#include "bench/game/battle/loopbackOpponentData.h"
#include "bench/game/sim/alloc_counter.h"
#include "engine/CCDirector.h"
#include "engine/core/CCAutoreleasePool.h"
#include "game/battle/CombatScene.h"
#include "game/battle/CombatView.h"
#include "game/data/BattleRecord.h"
#include "game/data/CombatUnitData.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "game/world/SceneView.h"
#include "tests/support/FrameStepper.h"

// The sample fight of the attack screen: the loopback server's opponent (the neighbour's
// village) in a battle scene of the sample pack on a 1024 x 768 offscreen surface, its 30 s of
// preparation over, a squad of 32 of the pack's soldiers landed on the four sides at fight
// tick 0 and nothing left to deploy, so that the fight ends when either side is gone (the
// defenders win it after some 1100 ticks). Each figure has its baseline in the same process, so
// that runs compare as ratios:
// - the fight through the view's clock, CombatView::update in frames of 30 ms (one tick each,
//   with its checksum, heartbeat and scene-view update) and the frame's autorelease pool,
//   against a bare cc_game::tick loop over the same world for as many ticks: the simulation
//   alone (the scene view detached), and with the scene view still attached, whose unit and
//   bullet views follow the world's signals inside every tick; the bare loop must end on the
//   clock's end checksum, or the figures do not compare;
// - allocations per tick of each.
// Nothing is drawn in the timed frames, so the figures are the main thread's CPU time.
// The game session is connected to a socket that never reads (ListeningSession): the heartbeats
// go out as to a server that is up, and every allocation is the main thread's.
namespace {

constexpr float kFrame = CombatView::kTickMs / 1000.0f;

// The squad: axemen and wall breakers (soldier types 0 and 2) of level 1, landed in groups of
// four, one on each side of the grid, a little apart. No archers: the pack has no picture for
// their arrows, and every shot would log its absence inside the timed frames.
constexpr int32_t kSquadTypes[] = {0, 0, 0, 2};
constexpr int kSquad = 32;

// The battle's stage with the loopback server's opponent.
class BattleStage : public BattleBenchStage {
public:
    BattleStage() : BattleBenchStage(kFrame), opponent(loopbackOpponentData()) {}
    bool ok(benchmark::State& state) const {
        if (!BattleBenchStage::ok(state)) return false;
        if (!session.ok()) {
            state.SkipWithError("the game session cannot connect");
            return false;
        }
        if (opponent.buildings.empty()) {
            state.SkipWithError("the loopback opponent brought no buildings");
            return false;
        }
        return true;
    }

    const OpponentData opponent;
    const ListeningSession session;
};

// A battle scene on the stage's opponent, entered by the director, its preparation run by the
// view's clock in one frame of 30 s, and the squad landed at fight tick 0. The director keeps
// the scene until the next one replaces it.
class SampleFight {
public:
    explicit SampleFight(BattleStage& stage) {
        CombatScene* scene = CombatScene::create("");
        if (!scene) return;
        m_view = scene->getView();
        m_view->setOpponent(stage.opponent);
        CCDirector* director = CCDirector::sharedDirector();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        stage.frames->step();  // the scene enters after the frame's updates
        m_view->update(CombatView::kPreparationSeconds);
        if (m_view->phase() != CombatView::kFighting) {
            m_view = nullptr;
            return;
        }
        landSquad();
    }
    bool ok(benchmark::State& state) const {
        if (m_view) return true;
        state.SkipWithError("the battle scene did not reach its fight");
        return false;
    }
    cc_engine::cc_game& world() const { return m_view->world(); }
    SceneView* sceneView() const { return m_view->sceneView(); }

    // The fight through the view's clock to its end, a frame at a time as the director runs
    // them; answers the ticks it ran.
    int32_t runClock() const {
        CCPoolManager* pools = CCPoolManager::sharedPoolManager();
        while (m_view->phase() == CombatView::kFighting) {
            m_view->update(kFrame);
            pools->pop();
        }
        return world().map().tick();
    }

private:
    void landSquad() const {
        const int32_t far = cc_engine::kBuildingGridSize * cc_engine::kBuildingCellSize - 100;
        const int32_t middle = far / 2;
        for (int n = 0; n < kSquad; ++n) {
            const int32_t along = middle - 200 + 40 * (n / 4);
            const cc_engine::cc_point<int32_t> sides[] = {
                {100, along}, {far, along}, {along, 100}, {along, far}};
            const int32_t type = kSquadTypes[(n / 4) % std::size(kSquadTypes)];
            world().create_unit(cc_engine::kTeamAttacker,
                                CombatUnitData::instance()->soldierUnitId(type, 1), sides[n % 4]);
        }
    }

    CombatView* m_view = nullptr;  // the director's scene's
};

// Ticks per second of the fight through the view's clock, and its allocations per tick.
void BM_FightThroughViewClock(benchmark::State& state) {
    BattleStage stage;
    if (!stage.ok(state)) return;
    int64_t ticks = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const SampleFight fight(stage);
        if (!fight.ok(state)) break;
        const int64_t before = allocations_so_far();
        state.ResumeTiming();
        ticks += fight.runClock();
        state.PauseTiming();
        allocations += allocations_so_far() - before;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(ticks);
    state.counters["fight_ticks"] = static_cast<double>(ticks) / state.iterations();
    state.counters["allocs_per_tick"] =
        ticks > 0 ? static_cast<double>(allocations) / static_cast<double>(ticks) : 0;
}
BENCHMARK(BM_FightThroughViewClock)->Unit(benchmark::kMillisecond);

// The baseline: the same fight's ticks by a bare cc_game::tick loop on the same world, as many
// as the clock ran in a first fight, which is not timed. Arg 0: the scene view detached first;
// 1: left attached.
void BM_FightBareTicks(benchmark::State& state) {
    BattleStage stage;
    if (!stage.ok(state)) return;
    const SampleFight reference(stage);
    if (!reference.ok(state)) return;
    const int32_t fightTicks = reference.runClock();
    const uint32_t endChecksum = reference.world().checksum();
    int64_t ticks = 0;
    int64_t allocations = 0;
    bool sameFight = true;
    for (auto _ : state) {
        state.PauseTiming();
        const SampleFight fight(stage);
        if (!fight.ok(state)) break;
        cc_engine::cc_game& world = fight.world();
        if (state.range(0) == 0) fight.sceneView()->detach();
        const int64_t before = allocations_so_far();
        state.ResumeTiming();
        for (int32_t tick = 0; tick < fightTicks; ++tick) world.tick();
        state.PauseTiming();
        allocations += allocations_so_far() - before;
        sameFight = sameFight && world.checksum() == endChecksum;
        ticks += fightTicks;
        state.ResumeTiming();
    }
    if (!sameFight) state.SkipWithError("the bare loop did not end on the clock's checksum");
    state.SetItemsProcessed(ticks);
    state.counters["fight_ticks"] = fightTicks;
    state.counters["allocs_per_tick"] =
        ticks > 0 ? static_cast<double>(allocations) / static_cast<double>(ticks) : 0;
}
BENCHMARK(BM_FightBareTicks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
