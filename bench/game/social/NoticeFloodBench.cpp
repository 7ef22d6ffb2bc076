// Floods of friend notices as the server's bytes, dispatched into the social store with the
// social panel open and shown on a village root with its cue box: the time of the frame that
// takes them and the memory it rises by, beside the store alone taking as many without a panel.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/game/world/WorldBenchStage.h"
#include "engine/CCDirector.h"
#include "engine/CCEngineShutdown.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/data/HeroData.h"
#include "game/data/PlayerRecord.h"
#include "game/data/PlayerState.h"
#include "game/data/SocialStore.h"
#include "game/data/StringTable.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/hashName.h"
#include "game/social/SocialMainLayer.h"
#include "game/social/openSocialMainLayer.h"
#include "game/social/socialStoreScreens.h"
#include "game/ui/SocialCueBox.h"
#include "game/ui/VillageScene.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/social/FriendLayouts.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TestGLView.h"
#include "tools/loopback/LoopbackSocial.h"

namespace {

namespace ls = loopbacksocial;

constexpr uint32_t kOwnId = 1001;
constexpr uint32_t kFirstPlayer = 20000;
constexpr int kSurface = 256;

class FloodScene : public CCScene, public VillageScene {
public:
    static FloodScene* create() {
        auto* scene = new FloodScene();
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

// The panel and its rows, the cue box and the texts of the notices' cues on a running village
// scene of their own, stepped by a frame stepper.
struct FloodStage {
    FloodStage() : stage(kSurface, kSurface) {
        stage.writeLayout(SocialMainLayer::kLayout, friend_layouts::socialPanel());
        stage.writeLayout("layout/common/friendinfo_btn.ccbi", friend_layouts::friendRow());
        stage.writeLayout("layout/common/wordinfo_btn.ccbi", friend_layouts::conversationRow());
        stage.writeLayout("layout/common/sjlt.ccbi", R"(
node SocialCueBox {
  node CCScale9Sprite root mPlate { }
  node CCLabelTTF root mNotice { fontName fontName "DejaVuSans" text string "" }
}
)");
        stage.write("fonts/box.fnt", friend_layouts::bitmapFont());
        for (const char* picture : {"dot.png", "fonts/box.png", "hero_a1.png",
                                    "layout/layoutpic/c_zd_lv.png", "layout/layoutpic/c_dj0.png"})
            stage.writeImage(picture);
        stage.write("config/HeroClient.xml", "<rows><row id='1' pic_name='hero_a'/></rows>");
        stage.write("config/string/_index.xml", R"(<index><row name="texts"/></index>)");
        stage.write("config/string/texts.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<strings>
  <row name="sb_apply_become_you_friend" value="%s asks to be your friend"/>
  <row name="agree_friend_apply_string" value="%s is your friend now"/>
</strings>
)");
        StringTable::shared().clear();
        StringTable::shared().load();
        HeroData::instance()->load();
        PlayerState::instance()->record().setU32At(PlayerRecord::kPlayerId, kOwnId);
        SocialStore::instance()->clear();
        SocialStore::instance()->setScreens(socialStoreScreens());

        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(new TestGLView(kSurface, kSurface));
        auto* scene = FloodScene::create();
        director->runWithScene(scene);
        frames = std::make_unique<FrameStepper>();
        frames->step();
        root = scene->uiRoot();
        auto* cue = dynamic_cast<SocialCueBox*>(
            readWithLoaders({{"SocialCueBox", SocialCueBoxLoader::loader()}},
                            "layout/common/sjlt.ccbi", nullptr, 0));
        if (cue) root->addChild(cue, 1000, static_cast<int>(hashName("SocialCueBox")));
        frames->step();
    }
    ~FloodStage() {
        CCDirector::sharedDirector()->replaceScene(CCScene::create());
        frames->step();
        frames.reset();
        SocialStore::instance()->clear();
        SocialStore::instance()->setScreens({});
        HeroData::instance()->clear();
        StringTable::shared().clear();
        // The rows' bitmap font names its atlas by this stage's directory, which goes with the
        // stage: the next stage's rows must read the font it writes.
        CCLabelBMFont::purgeCachedData();
        CCEngineShutdown();
    }
    SocialMainLayer* openPanel() {
        SocialMainLayer* panel = openSocialMainLayer(root);
        if (panel) panel->show();
        frames->step();
        return panel;
    }

    WorldBenchStage stage;
    std::unique_ptr<FrameStepper> frames;
    CCLayer* root = nullptr;
};

void dispatch(const Bytes& message) {
    NetDispatcher::instance()->dispatch(message.data(), static_cast<uint32_t>(message.size()), 0);
}

// count notices of the kind, from distinct players or all from one.
std::vector<Bytes> notices(int64_t count, uint32_t kind, bool onePlayer) {
    std::vector<Bytes> all;
    for (int64_t i = 0; i < count; ++i) {
        const uint32_t player = onePlayer ? kFirstPlayer : kFirstPlayer + static_cast<uint32_t>(i);
        all.push_back(ls::addFriendMessage(
            {player, "player" + std::to_string(player), kind, 1, static_cast<uint32_t>(i + 1)}));
    }
    return all;
}

void report(benchmark::State& state, int64_t rise, size_t rows) {
    state.counters["rise_MiB"] = static_cast<double>(rise) / (1024.0 * 1024.0);
    state.counters["friends"] = static_cast<double>(SocialStore::instance()->friendIds().size());
    state.counters["notices"] =
        static_cast<double>(SocialStore::instance()->serverMessages().size());
    state.counters["rows"] = static_cast<double>(rows);
}

size_t rowsOf(SocialMainLayer* panel) {
    return panel->friendList()->getContainer()->getChildrenCount() +
           panel->conversationList()->getContainer()->getChildrenCount();
}

// The notices taken in one frame with the panel open, and the frame after. Shown, the panel
// takes them as they come; hidden while they come (the baseline), it is shown for the same two
// frames, which rebuild each list once: the flood with the panel shown should cost no more.
void runFlood(benchmark::State& state, uint32_t kind, bool onePlayer, bool hiddenWhileTaken) {
    FloodStage flood;
    SocialMainLayer* panel = flood.openPanel();
    if (!panel) {
        state.SkipWithError("the panel cannot be read");
        return;
    }
    const std::vector<Bytes> sent = notices(state.range(0), kind, onePlayer);
    int64_t rise = 0;
    for (auto _ : state) {
        rise = PeakMemory::riseDuring([&] {
            if (hiddenWhileTaken) panel->setVisible(false);
            for (const Bytes& message : sent) dispatch(message);
            if (hiddenWhileTaken) panel->setVisible(true);
            flood.frames->step(2);
        });
    }
    report(state, rise, rowsOf(panel));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_NoticeFloodWithPanelOpen(benchmark::State& state, uint32_t kind, bool onePlayer) {
    runFlood(state, kind, onePlayer, false);
}
BENCHMARK_CAPTURE(BM_NoticeFloodWithPanelOpen, accepted, 2, false)
    ->Arg(50)
    ->Arg(250)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NoticeFloodWithPanelOpen, accepted_by_one_player, 2, true)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_NoticeFloodThenPanelShown(benchmark::State& state, uint32_t kind, bool onePlayer) {
    runFlood(state, kind, onePlayer, true);
}
BENCHMARK_CAPTURE(BM_NoticeFloodThenPanelShown, accepted, 2, false)
    ->Arg(50)
    ->Arg(250)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Opening the panel over notices the store took while it was closed.
void BM_OpenPanelOverStoredNotices(benchmark::State& state) {
    FloodStage flood;
    std::vector<ls::Notice> stored;
    for (int64_t i = 0; i < state.range(0); ++i)
        stored.push_back({kFirstPlayer + static_cast<uint32_t>(i), "player", 3, 1,
                          static_cast<uint32_t>(i + 1)});
    dispatch(ls::messageData(stored));
    SocialMainLayer* panel = nullptr;
    int64_t rise = 0;
    for (auto _ : state) rise = PeakMemory::riseDuring([&] { panel = flood.openPanel(); });
    if (!panel) {
        state.SkipWithError("the panel cannot be read");
        return;
    }
    report(state, rise, rowsOf(panel));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenPanelOverStoredNotices)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The store alone (no panel, the cue box shown) taking notices from distinct players, each
// named in its cue, a frame stepped after every 1,000 of them as the receive loop would.
void BM_NoticeStore(benchmark::State& state, uint32_t kind) {
    FloodStage flood;
    const int64_t count = state.range(0);
    int64_t rise = 0;
    for (auto _ : state) {
        rise = PeakMemory::riseDuring([&] {
            for (int64_t i = 0; i < count; ++i) {
                const auto player = kFirstPlayer + static_cast<uint32_t>(i);
                dispatch(ls::addFriendMessage(
                    {player, "player" + std::to_string(player), kind, 1, player}));
                if (i % 1000 == 999) flood.frames->step();
            }
            flood.frames->step();
        });
    }
    report(state, rise, 0);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK_CAPTURE(BM_NoticeStore, requests, 1)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NoticeStore, accepted, 2)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
