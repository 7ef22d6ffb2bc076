#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <memory>
#include <optional>
#include <string>

#include "bench/game/world/WorldBenchStage.h"
#include "engine/CCDirector.h"
#include "engine/CCEngineShutdown.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "game/buildings/GoldMineInfoLayer.h"
#include "game/data/BuildingData.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/ui/UIFactory.h"
#include "game/ui/VillageScene.h"
#include "game/world/village/buildingMenuOpeners.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TestGLView.h"

// The gold mine's panels over a 1024 x 768 offscreen surface (llvmpipe), the layouts being
// plain ones of every node the panels bind. Each figure has its baseline in the same process,
// so that runs compare as ratios:
// - a panel opened, filled (layout read, bars made, refresh) and closed, information against
//   upgrade;
// - a frame of 1/60 s, drawn to the end, with the mine's information panel open, its stock
//   unchanged and changing every frame, against the same frame without the panel.
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr float kFrame = 1.0f / 60;
constexpr uint32_t kMineId = 1;

std::string label(const char* name) {
    return std::string(" node CCLabelBMFont root ") + name +
           " { fntFile fntFile \"fonts/box.fnt\" text string \"\" }\n";
}

std::string bar(const char* name, int y) {
    return std::string(" node CCNode root ") + name +
           " { size contentSize 300 20 0 position position 300 " + std::to_string(y) + " 0 }\n";
}

const char* const kDesc =
    " node CCLabelTTF root mDesc { fontName fontName \"DejaVu Sans\" scaledFloat fontSize 18 0 "
    "text string \"\" }\n";

void writeStage(WorldBenchStage& stage) {
    std::string font =
        "common lineHeight=8 base=8 scaleW=8 scaleH=8 pages=1\npage id=0 file=\"box.png\"\n";
    for (int c = 32; c < 127; ++c)
        font += "char id=" + std::to_string(c) +
                " x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n";
    stage.write("fonts/box.fnt", font);
    stage.writeImage("fonts/box.png");
    stage.writeImage("layout/layoutpic/c_shujutiao_lvsetiao_fangge.png");
    stage.writeImage("layout/layoutpic/c_shujutiao_huangsetiao_fangge.png");
    stage.writeImage("layout/layoutpic/c_ok.png");
    const std::string bars = bar("mGoldBG", 400) + bar("mHPBG", 350) + bar("mGeneBG", 300);
    stage.writeLayout("layout/interface/jingkuang.ccbi",
                      "node GoldMineInfoLayer {\n size contentSize 100 100 1\n" + label("mTitle") +
                          " node CCSprite root mIcon { }\n" + label("mGold") + label("mHP") +
                          label("mGene") + bars + kDesc + "}\n");
    stage.writeLayout(
        "layout/interface/jingkuangsj.ccbi",
        "node GoldMineUpgradeLayer {\n size contentSize 100 100 1\n" + label("mTitle") +
            " node CCSprite root mIcon { }\n" + label("mCostTime") + label("mGold") + label("mHP") +
            label("mGene") + bars + kDesc + label("mCost") + label("mLobbyLevel") +
            " node CCSprite root mCostType { }\n"
            " node CoverButton {\n  node CCControlButton root mBtn { integer tag 1000 "
            "spriteFrame backgroundSpriteFrame|1 \"\" \"layout/layoutpic/c_ok.png\" "
            "size preferedSize 40 20 0 }\n  node CCNode { integer tag 2000 }\n }\n}\n");
    stage.write("config/table/BuildInfo.xml", R"(<BuildInfo>
  <row id="101" type="1" max_reserve="1000"/>
  <row id="201" type="2" max_reserve="500" max_hp="400" output="0.5" operate_money_type="0"/>
  <row id="202" type="2" max_reserve="1000" max_hp="500" output="1"/>
  <row id="203" type="2" max_reserve="1500" max_hp="600" output="2"/>
</BuildInfo>)");
    stage.write("config/table/BuildUpLevel.xml", R"(<BuildUpLevel>
  <row id="1" type="2" level="2" consume="100" uplevel_time="3600" lobby_level="1"/>
  <row id="2" type="2" level="3" consume="300" uplevel_time="7200" lobby_level="2"/>
</BuildUpLevel>)");
    stage.write("config/BuildClientInfo.xml", R"(<BuildClientInfo>
  <row type="2" name="Gold mine" pic_name="mine" desc="Digs gold day and night."/>
</BuildClientInfo>)");
}

// The scene the panels open on: a village scene with nothing but its popups' root.
class PanelScene : public CCScene, public VillageScene {
public:
    static PanelScene* create() { return UIFactory::createInitialised<PanelScene>(); }
    bool init() override {
        if (!CCScene::init()) return false;
        m_root = CCLayer::create();
        addChild(m_root);
        return true;
    }
    CCLayer* uiRoot() const override { return m_root; }

private:
    CCLayer* m_root = nullptr;  // a child of the scene
};

// The director over the surface, the tables and the player's mine (level 2, producing),
// the panel scene running.
class PanelStage {
public:
    PanelStage() : m_stage(kWidth, kHeight) {
        if (!m_stage.context.ok()) return;
        writeStage(m_stage);
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(new TestGLView(kWidth, kHeight));
        director->setProjection(kCCDirectorProjection2D);
        clock.emplace();
        // A still clock: the mine's stock changes only where a benchmark changes it.
        clock->setLocalClock([] { return tagDWORDTime(2013, 5, 10, 12, 0, 0); });
        table.emplace();
        table->load();
        player.emplace();
        s_building_info mine = s_building_info::make(kMineId, 1, PlayerState::kGoldMine, 0, 0);
        mine.level = 2;
        mine.harvestTime = clock->now();
        player->buildings()[kMineId] = mine;
        resources.emplace();
        resources->rebuildProduction();
        director->runWithScene(PanelScene::create());
        frames = std::make_unique<FrameStepper>(kFrame);
        frames->step(2);
    }
    ~PanelStage() {
        frames.reset();
        CCEngineShutdown();
        resources.reset();
        player.reset();
        table.reset();
        clock.reset();
    }
    bool ok(benchmark::State& state) const {
        if (m_stage.context.ok()) return true;
        state.SkipWithError(m_stage.context.error().c_str());
        return false;
    }

    WorldBenchStage m_stage;
    std::optional<ServerClock> clock;
    std::optional<BuildingData> table;
    std::optional<PlayerState> player;
    std::optional<ResourceMgr> resources;
    std::unique_ptr<FrameStepper> frames;
};

void openAndClose(benchmark::State& state, PopLayer* (*open)(int32_t, int32_t)) {
    PanelStage stage;
    if (!stage.ok(state)) return;
    for (auto _ : state) {
        PopLayer* panel = open(PlayerState::kGoldMine, kMineId);
        if (!panel) {
            state.SkipWithError("the panel did not open");
            return;
        }
        panel->close();
        stage.frames->step();  // the autorelease pool lets the closed panel go
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_InformationPanelOpened(benchmark::State& state) {
    openAndClose(state, &openInfoPanelOf);
}
BENCHMARK(BM_InformationPanelOpened)->Unit(benchmark::kMicrosecond);

void BM_UpgradePanelOpened(benchmark::State& state) {
    openAndClose(state, &openUpgradePanelOf);
}
BENCHMARK(BM_UpgradePanelOpened)->Unit(benchmark::kMicrosecond);

// Mode 0: no panel; 1: the panel open, its stock unchanged; 2: open, the stock changing.
void BM_FrameWithMinePanel(benchmark::State& state) {
    PanelStage stage;
    if (!stage.ok(state)) return;
    const int64_t mode = state.range(0);
    if (mode != 0 && !openInfoPanelOf(PlayerState::kGoldMine, kMineId)) {
        state.SkipWithError("the panel did not open");
        return;
    }
    ResourceMgr::Entry* entry = stage.resources->findEntry(kMineId);
    float amount = 0;
    for (auto _ : state) {
        if (mode == 2 && entry) entry->amount = (amount += 1.0f);
        stage.frames->step();
        glFinish();  // the frame drawn, not only queued
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithMinePanel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
