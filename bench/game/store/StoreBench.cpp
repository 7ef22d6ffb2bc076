#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/game/world/WorldBenchStage.h"
#include "engine/CCDirector.h"
#include "engine/CCEngineShutdown.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/extension/CCScrollView.h"
#include "game/data/BuildingData.h"
#include "game/data/DefenceTimeManager.h"
#include "game/data/ItemData.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"
#include "game/data/StoreData.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/ui/ConsGoodsButton.h"
#include "game/ui/GroundSkinGoodsBtn.h"
#include "game/ui/RefusalBattle.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/openStore.h"
#include "game/ui/readCCBIFitted.h"
#include "tests/game/ui/StoreLayouts.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TestGLView.h"

namespace {

constexpr int kStoreWidth = 256;
constexpr int kStoreHeight = 192;
constexpr int kBuildingCards = 40;
constexpr int kSkinCards = 10;
constexpr int32_t kFirstBuildingGoods = 20000;
constexpr int32_t kFirstSkinGoods = 80001;
constexpr int kShieldCards = 10;
constexpr int kPromotionCards = 10;
constexpr int32_t kFirstShieldGoods = 50001;
constexpr int32_t kFirstPromotionGoods = 12100;
// The page of the building goods, of the ground skins, and one without goods.
constexpr int kBuildingPage = 1;
constexpr int kSkinPage = 5;
constexpr int kEmptyPage = 7;
constexpr int kShieldPage = 8;
constexpr float kStoreFrame = 1.0f / 60;
constexpr int kStoreFramesPerSecond = 60;

// kBuildingCards gold mines on page 1, kSkinCards ground skins of 30 days on page 5, and
// kShieldCards day shields and kPromotionCards item packs on page 8; a lobby up to level 3 and
// the gold mine's first level.
void writeTables(const WorldBenchStage& stage) {
    std::string shop = "<ShopData>", client = "<ShopDataClient>";
    for (int i = 0; i < kBuildingCards; ++i) {
        const std::string id = std::to_string(kFirstBuildingGoods + i);
        shop += "<row id=\"" + id + "\" type=\"6\" type_ex=\"2\" cost=\"100\" cost_type=\"0\"/>";
        client += "<row id=\"" + id +
                  "\" shop_class=\"2\" btn_type=\"1\" name=\"mine\" pic_name=\"red.png\"/>";
    }
    for (int i = 0; i < kSkinCards; ++i) {
        const std::string id = std::to_string(kFirstSkinGoods + i);
        shop += "<row id=\"" + id + "\" param1=\"0\" param2=\"1\" param3=\"30\" cost=\"10\"/>";
        client += "<row id=\"" + id +
                  "\" shop_class=\"32\" btn_type=\"5\" name=\"skin\" pic_name=\"red.png\"/>";
    }
    for (int i = 0; i < kShieldCards; ++i) {
        const std::string id = std::to_string(kFirstShieldGoods + i);
        shop += "<row id=\"" + id + "\" param1=\"3600\" param2=\"86400\" cost=\"10\"/>";
        client += "<row id=\"" + id +
                  "\" shop_class=\"256\" btn_type=\"3\" name=\"shield\" pic_name=\"red.png\"/>";
    }
    for (int i = 0; i < kPromotionCards; ++i) {
        const std::string id = std::to_string(kFirstPromotionGoods + i);
        shop += "<row id=\"" + id + "\" param1=\"201\" param2=\"3\" cost=\"6\"/>";
        client += "<row id=\"" + id + "\" shop_class=\"256\" btn_type=\"4\" name=\"pack\"/>";
    }
    stage.write("config/table/ShopData.xml", shop + "</ShopData>");
    stage.write("config/table/ItemInfo.xml",
                "<ItemInfo><row id=\"201\" quality=\"2\"/></ItemInfo>");
    stage.write("config/ItemData.xml",
                "<ItemData><row id=\"201\" name=\"badge\" icon=\"red.png\"/></ItemData>");
    stage.write("config/ShopDataClient.xml", client + "</ShopDataClient>");
    stage.write("config/table/BuildInfo.xml",
                "<BuildInfo><row id=\"101\" type=\"1\"/><row id=\"102\" type=\"1\"/>"
                "<row id=\"103\" type=\"1\"/><row id=\"201\" type=\"2\"/></BuildInfo>");
    stage.write("config/table/BuildUpLevel.xml",
                "<BuildUpLevel><row id=\"201\" type=\"2\" level=\"1\" lobby_level=\"1\" "
                "uplevel_time=\"60\"/></BuildUpLevel>");
    stage.write("config/table/BuildNumLimit.xml",
                "<BuildNumLimit><row id=\"1\" build_gold_ore=\"2\"/><row id=\"2\" "
                "build_gold_ore=\"3\"/><row id=\"3\" build_gold_ore=\"4\"/></BuildNumLimit>");
}

// The store's layouts and tables on a stage with a running scene, for a player at lobby level
// 3 using the first ground skin and holding a day shield since the clock's start.
class StoreStage {
public:
    StoreStage() : m_stage(kStoreWidth, kStoreHeight) {
        if (!m_stage.context.ok()) return;
        writeStoreLayouts([this](const std::string& path, const std::string& bytes) {
            m_stage.write(path, bytes);
        });
        writeTables(m_stage);
        // The price icons and category icons the store shows, so that no read fails.
        for (const char* picture :
             {"layout/layoutpic/c_jinbi2.png", "layout/layoutpic/c_zuan2.png",
              "layout/layoutpic/s_ziyuan.png", "layout/layoutpic/s_caiji.png",
              "layout/layoutpic/s_yixiong.png", "layout/layoutpic/s_budui.png",
              "layout/layoutpic/s_baohu.png", "layout/layoutpic/s_fangyu.png"})
            m_stage.writeImage(picture);
        StoreData::instance()->load();
        BuildingData::instance()->load();
        ItemData::instance()->load();
        PlayerState* state = PlayerState::instance();
        s_building_info& lobby = state->buildings()[1];
        lobby.id = 1;
        lobby.kind = 1;
        lobby.level = 3;
        state->lobbyId = 1;
        state->setLandGoodsId(kFirstSkinGoods);
        state->setLandBoughtAt(now);
        state->record().setTimeAt(DefenceTimeManager::kShieldBoughtAt, now);
        state->record().setU32At(DefenceTimeManager::kShieldCooldown, 86400);
        ServerClock::instance()->setLocalClock([this] { return now; });
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(new TestGLView(kStoreWidth, kStoreHeight));
        director->setProjection(kCCDirectorProjection2D);
        scene = CCScene::create();
        director->runWithScene(scene);
        frames = std::make_unique<FrameStepper>(kStoreFrame);
        frames->step();
        store = openStore(scene);
    }
    ~StoreStage() {
        frames.reset();
        ServerClock::instance()->setLocalClock(nullptr);
        CCEngineShutdown();
        PlayerState::instance()->reset();
        PlayerState::instance()->setLandGoodsId(0);
        StoreData::instance()->clear();
        BuildingData::instance()->clear();
        ItemData::instance()->clear();
        PlayerState::instance()->record() = PlayerRecord();
    }
    bool ok(benchmark::State& state) const {
        if (!m_stage.context.ok()) {
            state.SkipWithError(m_stage.context.error().c_str());
            return false;
        }
        if (!store) state.SkipWithError("the store cannot be read");
        return store != nullptr;
    }

    tagDWORDTime now{2026, 5, 1, 12, 0, 0};
    CCScene* scene = nullptr;
    StoreLayer* store = nullptr;
    std::unique_ptr<FrameStepper> frames;

private:
    WorldBenchStage m_stage;
};

// Baseline: the page's 40 card layouts read into the grid, without filling, sorting or placing.
void BM_ReadBuildingCardLayouts(benchmark::State& state) {
    StoreStage stage;
    if (!stage.ok(state)) return;
    stage.store->showPage(kEmptyPage);
    CCNode* container = stage.store->scrollView()->getContainer();
    for (auto _ : state) {
        container->removeAllChildrenWithCleanup(true);
        for (int i = 0; i < kBuildingCards; ++i) {
            CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
            library->registerCCNodeLoader("ConsGoodsButton", ConsGoodsButtonLoader::loader());
            auto* reader = new CCBReader(library);
            if (CCNode* card =
                    readCCBIFitted(reader, "layout/common/jzsd_btn.ccbi", stage.store, 1, 0, 0))
                container->addChild(card);
            reader->release();
        }
        CCPoolManager::sharedPoolManager()->pop();
    }
    state.SetItemsProcessed(state.iterations() * kBuildingCards);
}
BENCHMARK(BM_ReadBuildingCardLayouts);

// The goods page of 40 building cards built: each read, filled with its price, limits and
// build time, sorted by availability and placed.
void BM_BuildBuildingPage(benchmark::State& state) {
    StoreStage stage;
    if (!stage.ok(state)) return;
    for (auto _ : state) {
        stage.store->showPage(kBuildingPage);
        CCPoolManager::sharedPoolManager()->pop();
    }
    const auto cards = static_cast<int64_t>(stage.store->cards().size());
    if (cards != kBuildingCards) state.SkipWithError("the page lacks cards");
    state.SetItemsProcessed(state.iterations() * cards);
}
BENCHMARK(BM_BuildBuildingPage);

// Frames of the store at a page, the clock a second further every 60 frames. Counts the time
// labels written per frame.
void storeRunFrames(benchmark::State& state, int page) {
    StoreStage stage;
    if (!stage.ok(state)) return;
    stage.store->showPage(page);
    stage.frames->step();
    const auto writes = [&stage] {
        int total = 0;
        for (const auto& entry : stage.store->cards()) {
            if (auto* skin = dynamic_cast<GroundSkinGoodsBtn*>(entry.second))
                total += skin->timeWrites();
            if (auto* shield = dynamic_cast<RefusalBattle*>(entry.second))
                total += shield->timeWrites();
        }
        return total;
    };
    const int before = writes();
    int frame = 0;
    const tagDWORDTime start = stage.now;
    for (auto _ : state) {
        if (++frame % kStoreFramesPerSecond == 0)
            tagDWORDTime::addSeconds(stage.now, start,
                                     static_cast<uint32_t>(frame / kStoreFramesPerSecond));
        stage.frames->step();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["label_writes_per_frame"] =
        benchmark::Counter(static_cast<double>(writes() - before) / static_cast<double>(frame));
}

// Baseline: frames of the store on a page without goods.
void BM_StoreFramesWithoutCards(benchmark::State& state) {
    storeRunFrames(state, kEmptyPage);
}
BENCHMARK(BM_StoreFramesWithoutCards);

// Frames of the page of ten ground skins: every card refreshes its time each frame, the one in
// use counting down, and a label is written only when its text changes.
void BM_StoreFramesWithGroundSkins(benchmark::State& state) {
    storeRunFrames(state, kSkinPage);
}
BENCHMARK(BM_StoreFramesWithGroundSkins);

// Frames of the page of ten shields and ten promotion packs: the shields show the running
// shield's time left, each label written only when its text changes, and the packs follow the
// purchase in progress.
void BM_StoreFramesWithShieldsAndPromotions(benchmark::State& state) {
    storeRunFrames(state, kShieldPage);
}
BENCHMARK(BM_StoreFramesWithShieldsAndPromotions);

}  // namespace
