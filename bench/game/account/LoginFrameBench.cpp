#include <benchmark/benchmark.h>

#include <string>

#include "bench/game/world/WorldBenchStage.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/account/InBattleNoticeLayer.h"
#include "game/account/RelocateLayer.h"
#include "game/account/RelocateScene.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/openPopup.h"
#include "tests/game/account/LoginLayouts.h"

// Frames of the login screens at 60 per second. The attack notice counts down once a second and
// lays its label out only then: its frame against, in the same process, the label laid out
// every frame.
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
    stage.writeImage(login_layouts::kButtonImage);
    return dynamic_cast<InBattleNoticeLayer*>(
        openPopup(InBattleNoticeLayer::kLayout, "InBattleNoticeLayer",
                  InBattleNoticeLayerLoader::loader(), nullptr, parent, 0, 1, 1, 2, 0));
}

// Baseline: the count-down label laid out anew every frame, the cost of a frame that gives its
// label a text each time when the text does change (the label skips an equal one itself).
void BM_CountdownLabelLaidOutEveryFrame(benchmark::State& state) {
    WorldBenchStage stage;
    CCNode* parent = CCNode::create();
    parent->retain();
    InBattleNoticeLayer* notice = openNotice(stage, parent);
    if (!notice) return state.SkipWithError("the notice cannot be read");
    CCLabelBMFont* label = notice->leftLabel();
    const std::string texts[] = {UIHelpers::formatDuration(9), UIHelpers::formatDuration(8)};
    int frame = 0;
    for (auto _ : state) {
        label->setString(texts[frame].c_str());
        frame = 1 - frame;
    }
    state.SetItemsProcessed(state.iterations());
    parent->release();
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_CountdownLabelLaidOutEveryFrame);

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
    stage.writeImage(login_layouts::kButtonImage);
    stage.writeImage(CursorTextBox::kCursorFrame);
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
