#include <benchmark/benchmark.h>

#include <string>

#include "bench/game/world/WorldBenchStage.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/account/InBattleNoticeLayer.h"
#include "game/account/RelocateLayer.h"
#include "game/account/RelocateScene.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/openPopup.h"
#include "tests/game/account/LoginLayouts.h"

// Frames of the login screens at 60 per second. The attack notice counts down once a second:
// its frame against, in the same process, the same frame when the count-down's label is given
// its text again every frame (what a frame costs when an unchanged text is set anew).
namespace {

constexpr float kFrame = 1.0f / 60;
// Frames of one count-down before it is shown again: 9 s, so that it never reaches its retry.
constexpr int kCountdownFrames = 540;

void writeFont(WorldBenchStage& stage) {
    stage.write("fonts/box.fnt", login_layouts::bitmapFont());
    stage.writeImage("fonts/box.png");
}

InBattleNoticeLayer* openNotice(WorldBenchStage& stage, CCNode* parent) {
    writeFont(stage);
    stage.writeLayout(InBattleNoticeLayer::kLayout, login_layouts::kInBattleLayout);
    return dynamic_cast<InBattleNoticeLayer*>(
        openPopup(InBattleNoticeLayer::kLayout, "InBattleNoticeLayer",
                  InBattleNoticeLayerLoader::loader(), nullptr, parent, 0, 1, 1, 2, 0));
}

// Baseline: the count-down label set every frame with the text it shows.
void BM_CountdownLabelSetEveryFrame(benchmark::State& state) {
    WorldBenchStage stage;
    CCNode* parent = CCNode::create();
    parent->retain();
    InBattleNoticeLayer* notice = openNotice(stage, parent);
    if (!notice) return state.SkipWithError("the notice cannot be read");
    CCLabelBMFont* label = notice->leftLabel();
    int frame = 0;
    for (auto _ : state) {
        const int left = InBattleNoticeLayer::kCountdownSeconds - frame / 60;
        label->setString(UIHelpers::formatDuration(left).c_str());
        frame = (frame + 1) % kCountdownFrames;
    }
    state.SetItemsProcessed(state.iterations());
    parent->release();
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_CountdownLabelSetEveryFrame);

// The notice's own frame while it counts: its label changes once a second.
void BM_InBattleNoticeFrame(benchmark::State& state) {
    WorldBenchStage stage;
    CCNode* parent = CCNode::create();
    parent->retain();
    InBattleNoticeLayer* notice = openNotice(stage, parent);
    if (!notice) return state.SkipWithError("the notice cannot be read");
    int frame = 0;
    for (auto _ : state) {
        if (frame == 0) notice->show(5, false);
        notice->update(kFrame);
        frame = (frame + 1) % kCountdownFrames;
    }
    state.SetItemsProcessed(state.iterations());
    parent->release();
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_InBattleNoticeFrame);

// The account login's frame while idle: its state machine and its two buttons.
void BM_RelocateLayerIdleFrame(benchmark::State& state) {
    WorldBenchStage stage;
    stage.writeLayout(RelocateLayer::kLayout, login_layouts::kRelocateLayout);
    RelocateScene* scene = RelocateScene::create();
    if (!scene) return state.SkipWithError("the account login cannot be read");
    scene->retain();
    auto* layer = static_cast<RelocateLayer*>(scene->getChildren()->objectAtIndex(0));
    for (auto _ : state) layer->update(kFrame);
    state.SetItemsProcessed(state.iterations());
    scene->release();
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_RelocateLayerIdleFrame);

}  // namespace
