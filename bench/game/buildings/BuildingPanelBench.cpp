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
#include "engine/nodes/CCLabelBMFont.h"
#include "game/buildings/GoldMineInfoLayer.h"
#include "game/buildings/SoldierUpgradeLayer.h"
#include "game/buildings/openBuildingPanels.h"
#include "game/data/BuildingData.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/SoldierData.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/UpgradeSoldierData.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/ui/UIFactory.h"
#include "game/ui/VillageScene.h"
#include "game/ui/openPopup.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TestGLView.h"

// The gold mine's panels over a 1024 x 768 offscreen surface (llvmpipe), the layouts being
// plain ones of every node the panels bind. Each figure has its baseline in the same process,
// so that runs compare as ratios:
// - a panel opened, filled (layout read, bars made, refresh) and closed, information against
//   upgrade;
// - a frame of 1/60 s, drawn to the end, with the mine's information panel open, its stock
//   unchanged and changing every frame, against the same frame without the panel;
// - a frame of 1/60 s with the soldier research panel open over a running research (its six
//   slots, one blinking, the time left and price written every frame) against the same
//   frame without the panel.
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
    std::string slots, pads;
    for (int i = 1; i <= SoldierUpgradeLayer::kSlotCount; ++i) {
        const std::string at = std::to_string(100 + 130 * i) + " 400 0";
        slots +=
            " node CCNode root mSBRoot" + std::to_string(i) + " { position position " + at + " }\n";
        pads += " node CCSprite root mPadIcon" + std::to_string(i) + " { position position " + at +
                " spriteFrame displayFrame \"\" \"layout/layoutpic/c_ok.png\" }\n";
    }
    stage.writeLayout(SoldierUpgradeLayer::kLayout,
                      "node SoldierUpgradeLayer {\n size contentSize 100 100 1\n" + pads + slots +
                          " node CCNode root mImmePad {\n" + label("mLeftTime") +
                          label("mCostDiam") +
                          "  node CCControlButton root mImmeBtn { size preferedSize 40 20 0 }\n"
                          " }\n node CCNode root mSelNotice { }\n"
                          " node CCLabelTTF root mBefore { fontName fontName \"DejaVu Sans\" "
                          "scaledFloat fontSize 18 0 text string \"\" }\n"
                          " node CCLabelTTF root mAfter { fontName fontName \"DejaVu Sans\" "
                          "scaledFloat fontSize 18 0 text string \"\" }\n}\n");
    stage.writeLayout("layout/common/sbsx_Bat_xg.ccbi",
                      "node SoldierUpBtn {\n node CCControlButton { integer tag 1000 spriteFrame "
                      "backgroundSpriteFrame|1 \"\" \"layout/layoutpic/c_ok.png\" size "
                      "preferedSize 96 96 0 }\n node CCNode { integer tag 2000\n"
                      "  node CCSprite root mIcon { spriteFrame displayFrame \"\" "
                      "\"layout/layoutpic/c_ok.png\" }\n" +
                          label("mLevel") + "  node CCNode root mCostPad {\n" + label("mCost") +
                          "  }\n  node CCLabelTTF root mNotice { fontName fontName \"DejaVu "
                          "Sans\" scaledFloat fontSize 12 0 text string \"\" }\n }\n}\n");
    // Three soldier types of two research levels; a research of a day.
    stage.write("config/table/CreatePrivatesInfo.xml", R"(<CreatePrivatesInfo>
  <row id="101" type="1" armory_level="1" weight="1" cost="25" create_time="20"/>
  <row id="201" type="2" armory_level="1" weight="1" cost="50" create_time="25"/>
  <row id="301" type="3" armory_level="1" weight="2" cost="80" create_time="30"/>
</CreatePrivatesInfo>)");
    stage.write("config/PrivatesClientInfo.xml", R"(<PrivatesClientInfo>
  <row type="0" name="Axeman" pic_name="axeman"/>
  <row type="1" name="Archer" pic_name="archer"/>
  <row type="2" name="Breaker" pic_name="breaker"/>
</PrivatesClientInfo>)");
    stage.write("config/table/PrivatesResearchInfo.xml", R"(<PrivatesResearchInfo>
  <row id="101" type="1" level="1"/>
  <row id="102" type="1" level="2" uplevel_time="86400" cost="500" research_level="1"/>
  <row id="201" type="2" level="1"/>
  <row id="202" type="2" level="2" uplevel_time="86400" cost="800" research_level="1"/>
  <row id="301" type="3" level="1"/>
  <row id="302" type="3" level="2" uplevel_time="86400" cost="900" research_level="1"/>
</PrivatesResearchInfo>)");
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
        soldiers.emplace();
        soldiers->load();
        research.emplace();
        research->load();
        director->runWithScene(PanelScene::create());
        // The archer's research, started now.
        researchManager.emplace();
        NetWriter running("NET_SIS_send_privates_research_info", SoldierUpManager::kInfoBytes);
        running.u32At(8, clock->now().value());
        running.i16At(12, 1);
        researchManager->load(
            NetMsg(running.bytes().data(), NetMsgHeader{0, SoldierUpManager::kInfoBytes}));
        frames = std::make_unique<FrameStepper>(kFrame);
        frames->step(2);
    }
    ~PanelStage() {
        frames.reset();
        CCEngineShutdown();
        // The fonts' pages name this stage's files, which go with it.
        CCLabelBMFont::purgeCachedData();
        researchManager.reset();
        research.reset();
        soldiers.reset();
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
    std::optional<SoldierData> soldiers;
    std::optional<UpgradeSoldierData> research;
    std::optional<SoldierUpManager> researchManager;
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

// Mode 0: a research runs, no panel; 1: the research panel open over it.
void BM_FrameWithResearchPanel(benchmark::State& state) {
    PanelStage stage;
    if (!stage.ok(state)) return;
    if (state.range(0) == 1 && !openSoldierUpgrade(getUIRoot(), 0)) {
        state.SkipWithError("the research panel did not open");
        return;
    }
    for (auto _ : state) {
        stage.frames->step();
        glFinish();  // the frame drawn, not only queued
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithResearchPanel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
