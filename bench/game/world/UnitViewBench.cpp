#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include <GLES2/gl2.h>

#include "bench/game/world/WorldBenchStage.h"
#include "engine/CCDirector.h"
#include "engine/CCEngineShutdown.h"
#include "engine/CCNode.h"
#include "engine/CCScene.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/CombatUnitData.h"
#include "game/sim/cc_game.h"
#include "game/world/SceneView.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TestGLView.h"

// Simulation ticks of a fight of 150 units with tens of bullets in the air: 100 archers that
// never fall shooting at 50 towers that never fall. The baseline runs the same world without a
// scene view, in the same process; the measured run draws every unit and bullet through their
// views (no effect manager: the effects' own cost is the effect manager benchmark's).
namespace {

constexpr int kTowers = 50;
constexpr int kArchers = 100;

// An archer shoots every 10 ticks from 300 units; its bullet flies 20 ticks (15 units a tick).
void writeTables(WorldBenchStage& stage) {
    stage.writeLayout("unit/body.ccbi", R"(
        sequence 0 std_0 1
        sequence 1 kat_0 1
        sequence 2 run_0 1
        node UnitSprite { spriteFrame displayFrame "" "red.png" })");
    stage.write("config/CombatUnitDataClient.xml", R"(<units>
  <unit id="102" type="4" attack_damage="1" attack_interval="300" attack_duration="90"
        attack_range="300" hp_max="1000000000" move_speed="2" space="1" bullet_type="1"
        target1="1" is_ground="1" view="unit/body.ccbi"/>
  <unit id="201" type="1" can_attack="0" hp_max="1000000000" building_width="3"
        building_height="3" size="3" view="unit/body.ccbi"/>
</units>
)");
    stage.write("config/CombatBulletInfo.xml", R"(<bullets>
  <bullet id="1" type="1" speed="15000" view="red.png" g="-0.5" adjust_dir="1"/>
</bullets>
)");
    CombatUnitData::instance()->clear();
    CombatUnitData::instance()->load();
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCSpriteFrame* red = frames->spriteFrameByName("red.png");
    for (const char* name : {"layout/layoutpic/blood_frame.png", "layout/layoutpic/blood_bar.png",
                             "layout/layoutpic/blood_bar_zi.png"})
        frames->addSpriteFrame(red, name);
}

void runFight(benchmark::State& state, bool withView) {
    WorldBenchStage stage;
    if (!stage.context.ok()) return state.SkipWithError(stage.context.error().c_str());
    writeTables(stage);
    CCNode* parent = CCNode::create();
    parent->retain();
    SceneView* view = withView ? new SceneView("") : nullptr;
    {
        cc_engine::cc_game world(CombatUnitData::instance(), true);
        // Attached before the units come, so that each gets its view.
        if (view) view->attachGame(&world, parent, 1);
        for (int i = 0; i < kTowers; ++i)
            world.place_building(2, 201, {4 + (i % 10) * 4, 4 + (i / 10) * 4}, false);
        for (int i = 0; i < kArchers; ++i)
            world.create_unit(1, 102, {200 + (i % 20) * 100, 1500 + (i / 20) * 100});
        size_t bullets = 0;
        for (auto _ : state) {
            world.tick();
            bullets = std::max(bullets, world.map().bullets().size());
            CCPoolManager::sharedPoolManager()->pop();
        }
        state.SetItemsProcessed(state.iterations());
        state.counters["most_bullets"] = static_cast<double>(bullets);
        state.counters["units"] = static_cast<double>(world.map().units().size());
        if (view) view->detach();
    }
    delete view;
    parent->release();
    CombatUnitData::instance()->clear();
}

void BM_FightTicksWithoutView(benchmark::State& state) {
    runFight(state, false);
}
BENCHMARK(BM_FightTicksWithoutView);

void BM_FightTicksWithSceneView(benchmark::State& state) {
    runFight(state, true);
}
BENCHMARK(BM_FightTicksWithSceneView);

// A frame of the map with 60 buildings (those that fit) and 150 units, against the same map without
// them, on the stage's offscreen surface (llvmpipe): time and draw calls per frame.
constexpr int kBuildings = 60;
constexpr int kUnits = 150;

void drawFrames(benchmark::State& state, bool withUnits) {
    WorldBenchStage stage;
    if (!stage.context.ok()) return state.SkipWithError(stage.context.error().c_str());
    writeTables(stage);
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(
        new TestGLView(GLTestContext::kDefaultSize, GLTestContext::kDefaultSize));
    director->setProjection(kCCDirectorProjection2D);
    CCScene* scene = CCScene::create();
    director->runWithScene(scene);
    auto frames = std::make_unique<FrameStepper>();
    auto* view = new SceneView("");
    {
        cc_engine::cc_game world(CombatUnitData::instance(), false);
        view->attachGame(&world, scene, 0);
        if (withUnits) {
            for (int i = 0; i < kBuildings; ++i)
                world.place_building(2, 201, {4 + (i % 10) * 4, 4 + (i / 10) * 4}, false);
            for (int i = 0; i < kUnits; ++i)
                world.create_unit(1, 102, {200 + (i % 15) * 130, 1500 + (i / 15) * 60});
        }
        view->setZoom(0.1f);
        unsigned int draws = 0;
        for (auto _ : state) {
            CCDirector::g_uNumberOfDraws = 0;
            view->update();
            frames->step();
            glFinish();
            draws = CCDirector::g_uNumberOfDraws;
        }
        state.SetItemsProcessed(state.iterations());
        state.counters["draw_calls"] = draws;
        state.counters["units"] = static_cast<double>(world.map().units().size());
        view->detach();
    }
    delete view;
    frames.reset();
    CCEngineShutdown();
    CombatUnitData::instance()->clear();
}

void BM_MapFrameWithoutUnits(benchmark::State& state) {
    drawFrames(state, false);
}
BENCHMARK(BM_MapFrameWithoutUnits)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_MapFrameWithBuildingsAndUnits(benchmark::State& state) {
    drawFrames(state, true);
}
BENCHMARK(BM_MapFrameWithBuildingsAndUnits)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
