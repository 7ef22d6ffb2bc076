// A frame of a running guide over the village's screens: a mask on a store card whose three
// "ui" jump rules all fail, over a UI root of 200 children with the store open on its building
// page. The guide's update (frames per second) and the touch filter's question about one touch
// (events per second), each with the locator installed and, as the baseline, without it (every
// name then resolves to nothing at once).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/game/world/WorldBenchStage.h"
#include "engine/CCDirector.h"
#include "engine/CCEngineShutdown.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/CCTouch.h"
#include "engine/CCTouchDelegateProtocol.h"
#include "game/data/BuildingData.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PlayerState.h"
#include "game/data/StoreData.h"
#include "game/guide/findStoreGoodsCard.h"
#include "game/guide/installGuideScreens.h"
#include "game/heroes/installHeroScreens.h"
#include "game/ui/ConsGoodsButton.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/VillageScene.h"
#include "game/ui/openStore.h"
#include "tests/game/data/TextFileSystem.h"
#include "tests/game/ui/StoreLayouts.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TestGLView.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 192;
constexpr int kRootChildren = 200;
constexpr int kBuildingCards = 8;
// The card the mask points at ("sd_jt"), first of the building page's goods.
constexpr int32_t kTargetGoods = 60001;
constexpr int kBuildingPage = 1;
constexpr float kFrame = 1.0f / 60;

// A village scene whose UI root is a plain layer.
class BenchVillage : public CCScene, public VillageScene {
public:
    static BenchVillage* create() {
        auto* scene = new BenchVillage();
        scene->init();
        scene->autorelease();
        return scene;
    }
    bool init() override {
        if (!CCScene::init()) return false;
        m_root = CCLayer::create();
        addChild(m_root);
        return true;
    }
    CCLayer* uiRoot() const override { return m_root; }

private:
    CCLayer* m_root = nullptr;
};

// The store's layouts and building goods, the root's children and the guide on its mask.
class GuideStage {
public:
    explicit GuideStage(bool withLocator) : m_stage(kWidth, kHeight) {
        if (!m_stage.context.ok()) return;
        writeStoreLayouts([this](const std::string& path, const std::string& bytes) {
            m_stage.write(path, bytes);
        });
        std::string shop = "<ShopData>", client = "<ShopDataClient>";
        for (int i = 0; i < kBuildingCards; ++i) {
            const std::string id = std::to_string(kTargetGoods + i);
            shop +=
                "<row id=\"" + id + "\" type=\"6\" type_ex=\"2\" cost=\"100\" cost_type=\"0\"/>";
            client += "<row id=\"" + id +
                      "\" shop_class=\"2\" btn_type=\"1\" name=\"mine\" pic_name=\"red.png\"/>";
        }
        m_stage.write("config/table/ShopData.xml", shop + "</ShopData>");
        m_stage.write("config/ShopDataClient.xml", client + "</ShopDataClient>");
        m_stage.write("config/table/BuildInfo.xml",
                      "<BuildInfo><row id=\"101\" type=\"1\"/><row id=\"201\" type=\"2\"/>"
                      "</BuildInfo>");
        m_stage.write("config/table/BuildNumLimit.xml",
                      "<BuildNumLimit><row id=\"1\" build_gold_ore=\"8\"/></BuildNumLimit>");
        StoreData::instance()->load();
        BuildingData::instance()->load();
        s_building_info& lobby = PlayerState::instance()->buildings()[1];
        lobby.id = 1;
        lobby.kind = 1;
        lobby.level = 1;
        PlayerState::instance()->lobbyId = 1;

        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(new TestGLView(kWidth, kHeight));
        director->setProjection(kCCDirectorProjection2D);
        BenchVillage* scene = BenchVillage::create();
        director->runWithScene(scene);
        frames = std::make_unique<FrameStepper>(kFrame);
        frames->step();
        CCLayer* root = scene->uiRoot();
        for (int i = 1; i < kRootChildren; ++i) root->addChild(CCNode::create());
        if (StoreLayer* store = openStore(root)) {
            store->showPage(kBuildingPage);
            target = findStoreGoodsCard(kTargetGoods);
        }
        frames->step();

        guide = std::make_unique<InstructionSystem>();
        TextFileSystem files(R"(<guide><script name="frame">
          <ui_mask target="sd_jt" jump="ui@sd_kj" jump1="ui@sd_fmc" jump2="ui@hero_console"/>
        </script></guide>)");
        guide->load(&files);
        if (withLocator) {
            installGuideScreens();
            installHeroScreens();
            // The locator's names only: the overlays stay undrawn.
            guide->setOverlays(nullptr);
        }
        InstructionSystem::Screens screens = guide->screens();
        screens.noVisiblePopLayer = [] { return true; };
        guide->setScreens(screens);
        guide->startScript("frame", 1);
    }
    ~GuideStage() {
        if (guide) guide->resetRunState();
        guide.reset();
        resetScreenOpeners();
        frames.reset();
        CCEngineShutdown();
        PlayerState::instance()->reset();
        StoreData::instance()->clear();
        BuildingData::instance()->clear();
    }
    bool ok(benchmark::State& state) const {
        if (!m_stage.context.ok()) {
            state.SkipWithError(m_stage.context.error().c_str());
            return false;
        }
        if (!target)
            state.SkipWithError("the store shows no target card");
        else if (!dynamic_cast<UIMask*>(guide->currentAction()))
            state.SkipWithError("the mask is not current");
        return target && guide->currentAction();
    }

    std::unique_ptr<InstructionSystem> guide;
    std::unique_ptr<FrameStepper> frames;
    CCNode* target = nullptr;

private:
    WorldBenchStage m_stage;
};

void guideUpdate(benchmark::State& state, bool withLocator) {
    GuideStage stage(withLocator);
    if (!stage.ok(state)) return;
    for (auto _ : state) stage.guide->update(kFrame);
    state.SetItemsProcessed(state.iterations());
}

void guideFilterTouch(benchmark::State& state, bool withLocator) {
    GuideStage stage(withLocator);
    if (!stage.ok(state)) return;
    CCTouch touch;
    touch.setTouchInfo(0, 100, 100);
    for (auto _ : state) {
        // Each event its own frame, as the filter takes one touch event a frame.
        stage.guide->update(kFrame);
        benchmark::DoNotOptimize(stage.guide->filterTouch(CCTOUCHBEGAN, &touch));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_GuideUpdateWithoutLocator(benchmark::State& state) {
    guideUpdate(state, false);
}
BENCHMARK(BM_GuideUpdateWithoutLocator);

void BM_GuideUpdateOverStore(benchmark::State& state) {
    guideUpdate(state, true);
}
BENCHMARK(BM_GuideUpdateOverStore);

void BM_GuideFilterTouchWithoutLocator(benchmark::State& state) {
    guideFilterTouch(state, false);
}
BENCHMARK(BM_GuideFilterTouchWithoutLocator);

void BM_GuideFilterTouchOverStore(benchmark::State& state) {
    guideFilterTouch(state, true);
}
BENCHMARK(BM_GuideFilterTouchOverStore);

}  // namespace
