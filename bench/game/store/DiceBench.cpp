#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/game/world/WorldBenchStage.h"
#include "engine/CCDirector.h"
#include "engine/CCEngineShutdown.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "game/data/LotteryStore.h"
#include "game/data/PlayerState.h"
#include "game/data/RewardData.h"
#include "game/data/ServerClock.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/store/NewGambleLayer.h"
#include "game/store/openNewGambleLayer.h"
#include "game/ui/VillageScene.h"
#include "tests/game/store/LotteryLayouts.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TestGLView.h"

namespace {

namespace ll = lottery_layouts;

constexpr int kWidth = 256;
constexpr int kHeight = 192;
constexpr float kFrame = 1.0f / 60;
constexpr int kFramesPerSecond = 60;

// A village scene whose UI root is a full-window layer.
class DiceScene : public CCScene, public VillageScene {
public:
    static DiceScene* create() {
        auto* scene = new DiceScene();
        scene->init();
        scene->autorelease();
        scene->m_root = CCLayer::create();
        scene->addChild(scene->m_root);
        return scene;
    }
    CCLayer* uiRoot() const override { return m_root; }

private:
    CCLayer* m_root = nullptr;
};

// The dice lottery's layouts on a stage with a running village scene, a pool of six item
// rewards and the server clock standing where the benchmark moves it.
class DiceStage {
public:
    DiceStage() : m_stage(kWidth, kHeight) {
        if (!m_stage.context.ok()) return;
        m_stage.writeLayout(NewGambleLayer::kLayout, ll::dice());
        m_stage.writeLayout(ll::kCellPath, ll::kCell);
        m_stage.writeLayout(NewGambleLayer::kDiceLayout, ll::kDie);
        m_stage.writeImage(login_layouts::kButtonImage);
        m_stage.write("fonts/box.fnt", login_layouts::bitmapFont());
        m_stage.writeImage("fonts/box.png");
        std::string rows = "<rows>";
        for (int id = 1; id <= 6; ++id)
            rows += "<row id='" + std::to_string(id) + "' type='4' num='2' param='5001'/>";
        m_stage.write("config/RewardData.xml", rows + "</rows>");
        RewardData::instance()->load();
        LotteryStore::RecordIds ids{};
        for (size_t place = 0; place < LotteryStore::kPlaces; ++place)
            ids[2 * LotteryStore::kPlaces + place] = static_cast<uint32_t>(place + 1);
        LotteryStore::instance()->load(ids, {0, 0, 0});
        PlayerState::instance()->priceInfo[1] = 10;
        ServerClock::instance()->setLocalClock([this] { return now; });
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(new TestGLView(kWidth, kHeight));
        director->setProjection(kCCDirectorProjection2D);
        director->runWithScene(DiceScene::create());
        frames = std::make_unique<FrameStepper>(kFrame);
        frames->step();
    }
    ~DiceStage() {
        frames.reset();
        ServerClock::instance()->setLocalClock(nullptr);
        CCEngineShutdown();
        LotteryStore::instance()->reset();
        PlayerState::instance()->reset();
        RewardData::instance()->clear();
    }
    bool ok(benchmark::State& state) const {
        if (m_stage.context.ok()) return true;
        state.SkipWithError(m_stage.context.error().c_str());
        return false;
    }

    tagDWORDTime now{2026, 5, 1, 12, 0, 0};
    std::unique_ptr<FrameStepper> frames;

private:
    WorldBenchStage m_stage;
};

// Frames with the clock a second further every 60 frames; with the lottery open, counts its
// countdown's writes per frame.
void runFrames(benchmark::State& state, bool open) {
    DiceStage stage;
    if (!stage.ok(state)) return;
    NewGambleLayer* dice = open ? openNewGambleLayer() : nullptr;
    if (open && !dice) {
        state.SkipWithError("the dice lottery cannot be read");
        return;
    }
    stage.frames->step();
    const int before = dice ? dice->countdownWrites() : 0;
    int frame = 0;
    const tagDWORDTime start = stage.now;
    for (auto _ : state) {
        if (++frame % kFramesPerSecond == 0)
            tagDWORDTime::addSeconds(stage.now, start,
                                     static_cast<uint32_t>(frame / kFramesPerSecond));
        stage.frames->step();
    }
    state.SetItemsProcessed(state.iterations());
    if (dice)
        state.counters["countdown_writes_per_frame"] = benchmark::Counter(
            static_cast<double>(dice->countdownWrites() - before) / static_cast<double>(frame));
}

// Baseline: frames of the village scene without the lottery.
void BM_FramesWithoutTheDice(benchmark::State& state) {
    runFrames(state, false);
}
BENCHMARK(BM_FramesWithoutTheDice);

// Frames of the open dice lottery: the buttons' grey state and the countdown are checked every
// frame, written only when they change.
void BM_FramesOfTheOpenDice(benchmark::State& state) {
    runFrames(state, true);
}
BENCHMARK(BM_FramesOfTheOpenDice);

}  // namespace
