#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/CCDirector.h"
#include "engine/CCEngineShutdown.h"
#include "engine/CCScene.h"
#include "engine/core/CCFileUtils.h"
#include "game/sim/cc_game.h"
#include "game/ui/addChildAligned.h"
#include "game/world/RegionCell.h"
#include "game/world/SceneView.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestGLView.h"
#include "tools/sim_scenarios/fixture_unit_data.h"

// The village's map as the game draws it: the sample pack's ground, border, water and mask at
// the initial zoom on a 1024 x 768 offscreen surface. Each figure has its baseline in the same
// process, so that runs compare as ratios: an empty frame for the map frame, the map frame for
// the map with its region and range overlays, moving the nodes alone for re-placing them at
// their depths, the map layer's bare point conversion for picks.
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kMapNodes = 1000;

// The director over the surface, the sample pack's resources and a running scene.
class Stage {
public:
    Stage() : m_gl(kWidth, kHeight) {
        if (!m_gl.ok()) return;
        setenv("VS_BUNDLE_DIR", SAMPLE_PACK_DIR, 1);
        CCFileUtils::sharedFileUtils()->setResourceDirectory("data");
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(new TestGLView(kWidth, kHeight));
        director->setProjection(kCCDirectorProjection2D);
        scene = CCScene::create();
        director->runWithScene(scene);
        frames = std::make_unique<FrameStepper>();
    }
    ~Stage() {
        frames.reset();
        CCEngineShutdown();
    }
    bool ok(benchmark::State& state) const {
        if (m_gl.ok()) return true;
        state.SkipWithError(m_gl.error().c_str());
        return false;
    }

    CCScene* scene = nullptr;
    std::unique_ptr<FrameStepper> frames;

private:
    GLTestContext m_gl;
};

// A scene view of the built-in map on the stage's scene; detached and deleted at the end.
struct AttachedMap {
    explicit AttachedMap(CCScene* scene, int mode = 0)
        : world(&data, false), view(new SceneView("")) {
        view->attachGame(&world, scene, mode);
    }
    ~AttachedMap() {
        view->detach();
        delete view;
    }
    fixture_unit_data data;
    cc_engine::cc_game world;
    SceneView* view;
};

void runFrames(benchmark::State& state, Stage& stage) {
    unsigned int draws = 0;
    for (auto _ : state) {
        CCDirector::g_uNumberOfDraws = 0;
        stage.frames->step();
        glFinish();
        draws = CCDirector::g_uNumberOfDraws;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["draw_calls"] = draws;
}

void BM_EmptyFrame(benchmark::State& state) {
    Stage stage;
    if (stage.ok(state)) runFrames(state, stage);
}
BENCHMARK(BM_EmptyFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BareMapFrame(benchmark::State& state) {
    Stage stage;
    if (!stage.ok(state)) return;
    AttachedMap map(stage.scene);
    runFrames(state, stage);
}
BENCHMARK(BM_BareMapFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

// The battle's overlays over the bare map frame: the no-deploy region over every one of the
// map's 44 x 44 cells, its vertices rebuilt each frame, outlined on its rim, and both range
// circles.
void BM_MapFrameWithRegionAndRange(benchmark::State& state) {
    Stage stage;
    if (!stage.ok(state)) return;
    AttachedMap map(stage.scene, 1);
    constexpr int kCells = 44;
    std::vector<RegionCell> cells;
    for (int y = 0; y < kCells; ++y)
        for (int x = 0; x < kCells; ++x)
            cells.push_back(RegionCell{x, y, x == 0, x == kCells - 1, y == 0, y == kCells - 1});
    map.view->setRegionCells(&cells);
    map.view->showShotRange(cc_engine::cc_point<int>{1100, 1100}, 600, 300);
    runFrames(state, stage);
}
BENCHMARK(BM_MapFrameWithRegionAndRange)->UseRealTime()->Unit(benchmark::kMillisecond);

// Map nodes as units move: every node gets a new map point each frame. The baseline only moves
// them; the measured run also gives each the depth of its point, re-sorting it in the map.
void placeNodes(benchmark::State& state, bool withDepth) {
    Stage stage;
    if (!stage.ok(state)) return;
    AttachedMap map(stage.scene);
    std::vector<CCNode*> nodes;
    for (int i = 0; i < kMapNodes; ++i) {
        CCNode* node = CCNode::create();
        map.view->addMapNode(node, false, 0);
        nodes.push_back(node);
    }
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < kMapNodes; ++i) {
            const cc_engine::cc_point<int> at{(i * 37 + step * 3) % 2200, (i * 53 + step) % 2200};
            nodes[i]->setPosition(map.view->mapToLayer(at));
            if (withDepth) setZOrderSafe(nodes[i], map.view->depthAt(at));
        }
        map.view->mapLayer()->sortAllChildren();
    }
    state.SetItemsProcessed(state.iterations() * kMapNodes);
}

void BM_MoveMapNodes(benchmark::State& state) {
    placeNodes(state, false);
}
BENCHMARK(BM_MoveMapNodes);

void BM_ReplaceMapNodesAtTheirDepths(benchmark::State& state) {
    placeNodes(state, true);
}
BENCHMARK(BM_ReplaceMapNodesAtTheirDepths);

// Screen points picked back to map points, against the bare conversion into the map layer.
void pick(benchmark::State& state, bool toMap) {
    Stage stage;
    if (!stage.ok(state)) return;
    AttachedMap map(stage.scene);
    stage.frames->step();
    float x = 0;
    for (auto _ : state) {
        x = x >= kWidth ? 0 : x + 1.5f;
        const CCPoint point(x, x * 0.75f);
        if (toMap)
            benchmark::DoNotOptimize(map.view->worldToMap(point));
        else
            benchmark::DoNotOptimize(map.view->mapLayer()->convertToNodeSpace(point));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ConvertToMapLayer(benchmark::State& state) {
    pick(state, false);
}
BENCHMARK(BM_ConvertToMapLayer);

void BM_WorldToMapPicks(benchmark::State& state) {
    pick(state, true);
}
BENCHMARK(BM_WorldToMapPicks);

}  // namespace
