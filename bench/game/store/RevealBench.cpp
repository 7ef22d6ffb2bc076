#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/game/world/WorldBenchStage.h"
#include "engine/CCDirector.h"
#include "engine/CCEngineShutdown.h"
#include "engine/CCScene.h"
#include "game/data/ItemData.h"
#include "game/store/GambleCard.h"
#include "game/store/GambleEffectNodeTen.h"
#include "game/store/GambleLayer.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/store/LotteryLayouts.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TestGLView.h"

namespace {

namespace ll = lottery_layouts;

constexpr int kRevealWidth = 256;
constexpr int kRevealHeight = 192;
constexpr float kRevealFrame = 1.0f / 60;
// A ten-draw's reveal: the cards start turning over a second and turn for 0.3 s more.
constexpr float kTurnSpan = 1.0f;
constexpr int kRevealFrames = 80;

// The hero ten-draw's reveal on a running scene, its cards showing ten items of the item table.
class RevealStage {
public:
    RevealStage() : m_stage(kRevealWidth, kRevealHeight) {
        if (!m_stage.context.ok()) return;
        m_stage.writeLayout(ll::kCardPath, ll::kCard);
        m_stage.writeLayout(GambleLayer::kTenLayout, ll::kTenReveal);
        m_stage.writeImage(login_layouts::kButtonImage);
        m_stage.writeImage("gem.png");
        std::string server = "<rows>", client = "<rows>";
        for (int id = 1; id <= 10; ++id) {
            const std::string key = "<row id='" + std::to_string(id) + "'";
            server += key + "/>";
            client +=
                key + " icon='gem.png' color='" + std::to_string(1 + id % 4) + "' item_type='2'/>";
        }
        m_stage.write("config/table/ItemInfo.xml", server + "</rows>");
        m_stage.write("config/ItemData.xml", client + "</rows>");
        ItemData::instance()->load();
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(new TestGLView(kRevealWidth, kRevealHeight));
        director->setProjection(kCCDirectorProjection2D);
        CCScene* scene = CCScene::create();
        director->runWithScene(scene);
        frames = std::make_unique<FrameStepper>(kRevealFrame);
        frames->step();
        reveal = dynamic_cast<GambleEffectNodeTen*>(
            readWithLoaders({{"GambleEffectNodeTen", GambleEffectNodeTenLoader::loader()},
                             {"GambleCard", GambleCardLoader::loader()}},
                            GambleLayer::kTenLayout, nullptr, 0));
        if (!reveal) return;
        scene->addChild(reveal);
        reveal->setItems({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    }
    ~RevealStage() {
        frames.reset();
        CCEngineShutdown();
        ItemData::instance()->clear();
    }
    bool ok(benchmark::State& state) const {
        if (!m_stage.context.ok()) {
            state.SkipWithError(m_stage.context.error().c_str());
            return false;
        }
        if (!reveal) state.SkipWithError("the reveal cannot be read");
        return reveal != nullptr;
    }

    std::unique_ptr<FrameStepper> frames;
    GambleEffectNodeTen* reveal = nullptr;  // the scene holds it

private:
    WorldBenchStage m_stage;
};

// Frames of the ten cards; turning: a reveal starts again every kRevealFrames frames.
void revealRunFrames(benchmark::State& state, bool turning) {
    RevealStage stage;
    if (!stage.ok(state)) return;
    int frame = 0;
    for (auto _ : state) {
        if (turning && frame++ % kRevealFrames == 0) {
            stage.reveal->setParticlesActive(true);
            stage.reveal->flipAll(kTurnSpan);
        }
        stage.frames->step();
    }
    state.SetItemsProcessed(state.iterations());
}

// Baseline: frames of the ten cards at rest.
void BM_FramesOfTheCardsAtRest(benchmark::State& state) {
    revealRunFrames(state, false);
}
BENCHMARK(BM_FramesOfTheCardsAtRest);

// Frames of a ten-card reveal: the cards turning one after the other, drawn every frame.
void BM_FramesOfATenCardReveal(benchmark::State& state) {
    revealRunFrames(state, true);
}
BENCHMARK(BM_FramesOfATenCardReveal);

}  // namespace
