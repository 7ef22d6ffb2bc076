#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>

#include "bench/game/battle/BattleBenchStage.h"
#include "engine/CCDirector.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/battle/BattleZeroLayer.h"
#include "game/battle/CombatScene.h"
#include "game/battle/CombatView.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/sim/cc_game.h"
#include "tests/support/FrameStepper.h"

// The attack HUD of the sample pack on a 1024 x 768 offscreen surface, in the preparation of a
// battle against 200 walls with an army of 10 heroes. Frames per second of the HUD's own frame
// (its refresh of every label, counter, button and portrait from the view), against the
// director's whole frame of the same scene (every update and the drawing) as the baseline in
// the same process; and how many of the HUD's labels were rendered again over the HUD's timed
// frames, in which nothing changed (0 expected).
namespace {

constexpr int kBuildings = 200;
constexpr int kHeroes = 10;
constexpr float kFrame = 1.0f / 60.0f;

// Walls of level 1 spread over the grid, one cell apart.
OpponentData walledVillage() {
    OpponentData data;
    data.name = "Walls";
    for (int i = 0; i < kBuildings; ++i) {
        s_building_info wall;
        wall.id = static_cast<uint32_t>(1000 + i);
        wall.kind = 8;
        wall.level = 1;
        wall.cell = static_cast<uint32_t>((4 + 2 * (i / 18)) * cc_engine::kBuildingGridSize + 4 +
                                          2 * (i % 18));
        data.buildings.push_back(wall);
    }
    return data;
}

// Each label under the node with the texture it draws now.
void collectLabels(CCNode* node, std::map<CCLabelTTF*, CCTexture2D*>& labels) {
    if (auto* label = dynamic_cast<CCLabelTTF*>(node)) labels[label] = label->getTexture();
    if (!node->getChildren()) return;
    for (CCObject* child : *node->getChildren()) collectLabels(static_cast<CCNode*>(child), labels);
}

// The battle scene entered on the sample pack with its HUD; all of it goes with the stage. The
// heroes outlive the stage's shutdown, which takes the scene.
class HudStage {
public:
    HudStage() : m_stage(kFrame), frames(m_stage.frames) {
        if (!m_stage.surfaceReady()) return;
        m_heroData.load();
        for (int i = 0; i < kHeroes; ++i) m_heroes.addHero(11 + i);
        CombatScene* scene = CombatScene::create("");
        if (!scene) return;
        scene->getView()->setOpponent(walledVillage());
        CCDirector::sharedDirector()->runWithScene(scene);
        frames->step(2);  // entered, and the HUD's buttons built
        view = scene->getView();
    }
    bool ok(benchmark::State& state) const {
        if (!m_stage.ok(state)) return false;
        if (!view || !view->hud()) {
            state.SkipWithError("the battle scene or its HUD could not be read");
            return false;
        }
        return true;
    }

private:
    HeroData m_heroData;
    HeroManager m_heroes;
    BattleBenchStage m_stage;

public:
    std::unique_ptr<FrameStepper>& frames;
    CombatView* view = nullptr;  // the director's scene's
};

void BM_HudFrame(benchmark::State& state) {
    HudStage stage;
    if (!stage.ok(state)) return;
    BattleZeroLayer* hud = stage.view->hud();
    // The HUD catches up with the view's last frame first: from here on nothing changes.
    hud->update(kFrame);
    std::map<CCLabelTTF*, CCTexture2D*> before;
    collectLabels(hud, before);
    CCPoolManager* pools = CCPoolManager::sharedPoolManager();
    for (auto _ : state) {
        hud->update(kFrame);
        pools->pop();
    }
    std::map<CCLabelTTF*, CCTexture2D*> after;
    collectLabels(hud, after);
    int rendered = 0;
    for (const auto& [label, texture] : after)
        if (before.count(label) == 0 || before[label] != texture) ++rendered;
    state.SetItemsProcessed(state.iterations());
    state.counters["labels_rendered_again"] = rendered;
}
BENCHMARK(BM_HudFrame);

// The baseline: the director's whole frame of the same scene, its clock held still.
void BM_DirectorFrame(benchmark::State& state) {
    HudStage stage;
    if (!stage.ok(state)) return;
    for (auto _ : state) stage.frames->stepBy(0.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DirectorFrame);

}  // namespace
