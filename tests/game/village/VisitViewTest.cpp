#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCActionInterval.h"
#include "engine/CCDirector.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/ClientConfig.h"
#include "game/data/InstanceManager.h"
#include "game/data/RankStore.h"
#include "game/data/StringTable.h"
#include "game/data/VisitData.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/hashName.h"
#include "game/sim/cc_hero.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "game/ui/CloudScene.h"
#include "game/ui/openPopup.h"
#include "game/village/GameScene.h"
#include "game/village/VisitScene.h"
#include "game/village/VisitView.h"
#include "game/village/VisitZeroLayer.h"
#include "game/world/SceneView.h"
#include "tests/game/village/VillageViewTest.h"
#include "tools/loopback/LoopbackVisit.h"

namespace {

// The HUD with its three labels and three buttons.
const char kHudLayout[] = R"(
node VisitZeroLayer {
  size contentSize 100 100 1
  node CCLabelTTF root mPlayerName { fontName fontName "DejaVu Sans" scaledFloat fontSize 22 0 text string "" }
  node CCLabelBMFont root mLevel { fntFile fntFile "fonts/number.fnt" text string "0" }
  node CCLabelBMFont root mAchiv { fntFile fntFile "fonts/number.fnt" text string "0" }
  node CCControlButton { size preferedSize 10 10 0 controlCallback ccControl "onClickedInfo" 1 32 }
  node CCControlButton { size preferedSize 10 10 0 controlCallback ccControl "onBoard" 1 32 }
  node CCControlButton { size preferedSize 10 10 0 controlCallback ccControl "onHome" 1 32 }
}
)";
// Clouds that close and open in 0.05 s, and their mask.
const char kVisitViewCloudLayout[] = R"(
sequence 0 close 0.05
sequence 1 open 0.05
node CCLayer { size contentSize 0 0 2 }
)";
const char kVisitViewMaskLayout[] = R"(
node CloudMaskLayer {
  size contentSize 0 0 2
  node CoverButton root mReturnHomeBtn {
    node CCControlButton { integer tag 1000 size preferedSize 10 10 0 }
    node CCNode { integer tag 2000 }
  }
}
)";
// A gold storage as wide as the buildable band: with it at (2, 2) every buildable cell is taken.
const char kVisitViewBuildingUnits[] = R"(<rows>
  <row id="1" type="1" level="1" ins_id="0" unit_type_id="1001"/>
  <row id="2" type="1" level="2" ins_id="0" unit_type_id="1001"/>
  <row id="6" type="2" level="1" ins_id="0" unit_type_id="2001"/>
  <row id="9" type="11" level="1" ins_id="0" unit_type_id="11001"/>
  <row id="12" type="3" level="1" ins_id="0" unit_type_id="1002"/>
</rows>
)";

constexpr int32_t kGrid = 44;

int32_t cell(int32_t x, int32_t y) {
    return x + y * kGrid;
}

s_building_info record(uint32_t id, int16_t kind, int16_t level, int32_t at) {
    s_building_info record;
    record.id = id;
    record.kind = kind;
    record.level = level;
    record.cell = static_cast<uint32_t>(at);
    return record;
}

s_plant_data groundItem(int16_t id, int16_t kind, int32_t at, int32_t present = 1) {
    s_plant_data record;
    record.id = id;
    record.kind = kind;
    record.cell = at;
    record.present = present;
    return record;
}

tagAnimal beast(int16_t id, int32_t at, int32_t empty) {
    tagAnimal record;
    record.id = id;
    record.kind = 1;
    record.hunt = at;
    record.empty = empty;
    return record;
}

tagHero heroRecord(int16_t type, int32_t post, int16_t assignment) {
    tagHero record = tagHero::make(type);
    record.post = post;
    record.assignment = assignment;
    return record;
}

class VisitViewTest : public VillageViewTest {
protected:
    VisitViewTest() {
        sandbox.bundle().write("data/config/BuildingUnit.xml", kVisitViewBuildingUnits);
        writeLayout("layout/interface/see.ccbi", kHudLayout);
        writeLayout("layout/common/yt.ccbi", kVisitViewCloudLayout);
        writeLayout("layout/common/yt_mask.ccbi", kVisitViewMaskLayout);
    }
    void SetUp() override {
        VillageViewTest::SetUp();
        AccountPlatform::instance()->setChannelId(0);
    }
    void TearDown() override {
        leaveVisit();
        VillageViewTest::TearDown();
    }

    // A visit scene of the village, running; its view.
    VisitView* visit(const VisitData& data) {
        visitScene = VisitScene::create();
        if (!visitScene) return nullptr;
        visitScene->retain();
        visitScene->setVisitData(std::make_shared<VisitData>(data));
        if (director->getRunningScene())
            director->replaceScene(visitScene);
        else
            director->runWithScene(visitScene);
        frames->step();
        return visitScene->view();
    }
    void leaveVisit() {
        if (!visitScene) return;
        director->replaceScene(CCScene::create());
        frames->step();
        visitScene->release();
        visitScene = nullptr;
    }

    VisitScene* visitScene = nullptr;  // retained while shown
};

// The visited village shows its records with the HUD's figures; records not on the map, ground
// items not present and caught animals stay off it; two tree stumps give one board.
TEST_F(VisitViewTest, TheVisitShowsTheVillageWithItsHud) {
    VisitData data;
    data.name = "Astrid";
    data.achievementFigure = 17;
    data.level = 23;
    data.buildings = {record(100, 1, 1, cell(10, 10)), record(101, 2, 1, cell(20, 20)),
                      record(102, 2, 1, -1)};
    data.buildings[1].upgradeStart = tagDWORDTime(2013, 5, 10, 11, 0, 0);
    data.plants = {groundItem(1, 4, cell(30, 30)), groundItem(2, 4, cell(34, 30)),
                   groundItem(3, 1, cell(30, 34), 0), groundItem(4, 1, -1)};
    data.animals = {beast(1, cell(5, 30), 0), beast(2, cell(7, 30), 1), beast(3, -1, 0)};
    data.heroes = {heroRecord(11, 100, 1), heroRecord(12, -1, 0)};

    VisitView* view = visit(data);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(director->getRunningScene(), visitScene);
    EXPECT_EQ(view->buildingUnits().size(), 2u);
    EXPECT_EQ(view->groundItemUnits().size(), 2u);
    EXPECT_TRUE(view->animalUnits().hasObject(1));
    EXPECT_EQ(view->animalUnits().size(), 1u);
    EXPECT_EQ(view->heroUnits().size(), 2u);
    EXPECT_EQ(countUnits(view->world(), kLobbyUnit), 1);
    EXPECT_EQ(countUnits(view->world(), kMineUnit), 1);
    EXPECT_EQ(view->boards().size(), 1u);
    EXPECT_TRUE(view->boards().count(1));

    const cc_engine::cc_unit* lobby =
        view->world().map().find_unit(view->buildingUnits().unitOf(100));
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(view->lobbyPosition(), lobby->position());
    auto* guard = dynamic_cast<cc_engine::cc_hero*>(
        view->world().map().find_unit(view->heroUnits().unitOf(11)));
    auto* wanderer = dynamic_cast<cc_engine::cc_hero*>(
        view->world().map().find_unit(view->heroUnits().unitOf(12)));
    ASSERT_NE(guard, nullptr);
    ASSERT_NE(wanderer, nullptr);
    EXPECT_EQ(guard->mode(), cc_engine::cc_hero::kModeGuard);
    EXPECT_EQ(wanderer->mode(), cc_engine::cc_hero::kModeWander);

    ASSERT_NE(view->hud(), nullptr);
    EXPECT_STREQ(view->hud()->playerName()->getString(), "Astrid");
    EXPECT_STREQ(view->hud()->levelLabel()->getString(), "23");
    EXPECT_STREQ(view->hud()->achievementLabel()->getString(), "17");
    // The board follows its ground item on every frame.
    for (int i = 0; i < 3; ++i) frames->step();
    EXPECT_GT(view->world().map().tick(), 0);
}

// The visited player's level shows within what a player record holds (16 bits), never ten
// digits over the portrait; the achievement figure, unsigned, shows whole.
TEST_F(VisitViewTest, TheHudsFiguresShowWithinWhatThePlayerRecordHolds) {
    VisitData data;
    data.level = 2147483647u;
    data.achievementFigure = 3000000000u;
    VisitView* view = visit(data);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->hud(), nullptr);
    EXPECT_STREQ(view->hud()->levelLabel()->getString(), "32767");
    EXPECT_STREQ(view->hud()->achievementLabel()->getString(), "3000000000");
}

// An empty village still shows, with no lobby; off the main channel no board shows.
TEST_F(VisitViewTest, AnEmptyVillageShowsAndBoardsStayOffOtherChannels) {
    VisitView* empty = visit(VisitData{});
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->buildingUnits().empty());
    EXPECT_EQ(empty->lobbyPosition(), (cc_engine::cc_point<int>{0, 0}));
    leaveVisit();

    AccountPlatform::instance()->setChannelId(3);
    VisitData data;
    data.plants = {groundItem(1, 4, cell(30, 30)), groundItem(2, 1, cell(34, 30))};
    VisitView* view = visit(data);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->groundItemUnits().size(), 2u);
    EXPECT_TRUE(view->boards().empty());
}

// Another player's records the world cannot take are left out one by one; the rest shows.
TEST_F(VisitViewTest, RecordsTheWorldCannotTakeAreLeftOut) {
    VisitData data;
    data.buildings = {
        record(100, 1, 1, cell(10, 10)),      record(100, 2, 1, cell(20, 20)),  // a repeated id
        record(101, 2, 1, kGrid * kGrid + 5),                                   // off the grid
        record(102, 2, 1, cell(11, 11)),                                        // on the lobby
        record(103, 50, 1, cell(30, 30)),  // a kind without unit record
        record(104, 2, 9, cell(30, 30)),   // a level without unit record
        record(105, 2, 1, cell(25, 25)),
    };
    data.plants = {groundItem(1, 1, cell(34, 34)), groundItem(1, 1, cell(37, 37)),
                   groundItem(2, 6, cell(5, 5))};
    data.heroes = {heroRecord(11, 999, 1), heroRecord(11, -1, 0), heroRecord(13, -1, 0)};
    VisitView* view = visit(data);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->buildingUnits().size(), 2u);
    EXPECT_TRUE(view->buildingUnits().hasObject(100));
    EXPECT_TRUE(view->buildingUnits().hasObject(105));
    EXPECT_EQ(countUnits(view->world(), kMineUnit), 1);
    EXPECT_EQ(view->groundItemUnits().size(), 1u);
    ASSERT_EQ(view->heroUnits().size(), 1u);
    auto* defender = dynamic_cast<cc_engine::cc_hero*>(
        view->world().map().find_unit(view->heroUnits().unitOf(11)));
    ASSERT_NE(defender, nullptr);
    EXPECT_EQ(defender->mode(), cc_engine::cc_hero::kModeWander);
}

// The clock runs whole 30 ms ticks until the world stands at or past the elapsed time.
TEST_F(VisitViewTest, AFrameOfATenthRunsThreeOrFourTicks) {
    VisitView* view = VisitView::create();
    ASSERT_NE(view, nullptr);
    view->setVisitData(VisitData{});
    view->update(0.1f);
    EXPECT_EQ(view->world().map().tick(), 4);
    view->update(0.1f);
    EXPECT_EQ(view->world().map().tick(), 7);
    EXPECT_DOUBLE_EQ(view->elapsed(), static_cast<double>(0.1f) * 2);
}

// Without a lobby the farmers fall back to (0, 0) once three random cells are all taken.
TEST_F(VisitViewTest, AVillageWithoutLobbyFallsBackToTheOrigin) {
    VisitData data;
    data.buildings = {record(100, 3, 1, cell(2, 2))};
    VisitView* view = visit(data);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->buildingUnits().size(), 1u);
    for (unsigned seed : {1u, 2u, 3u}) {
        std::srand(seed);
        cc_engine::cc_point<int32_t> point{5, 5};
        bool found = true;
        EXPECT_FALSE(view->randomWorkCell(point, found));
        EXPECT_FALSE(found);
        EXPECT_EQ(point, (cc_engine::cc_point<int32_t>{0, 0}));
    }
}

// The board button: the player's own lobby below level 5 or a closed contest give a notice.
TEST_F(VisitViewTest, TheBoardButtonExplainsWhyTheBoardIsClosed) {
    VisitView* view = visit(VisitData{});
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->hud(), nullptr);
    InstanceManager::instance()->setContestOpen(false);
    struct Case {
        int16_t lobbyLevel;
        const char* key;
    };
    for (const Case& c : {Case{4, "open_match_lobby_level_limit"}, Case{5, "match_not_open"}}) {
        addBuilding(1, PlayerState::kLobby, c.lobbyLevel, 10, 10);
        events.clear();
        view->hud()->onBoard(nullptr, 0);
        const std::string text = StringTable::shared().get(c.key);
        EXPECT_EQ(events.named("Notice"), std::vector<std::string>{"Notice " + text + " 0"})
            << c.key;
    }
    // At lobby 5 with the contest open the board opens under the view, with a rank request.
    std::string labels;
    for (const char* member : {"mNotice", "mMyRanking", "mResidueTime", "mxisuidan", "mrou"})
        labels += std::string(" node CCLabelBMFont root ") + member +
                  " { fntFile fntFile \"fonts/number.fnt\" text string \"0\" }\n";
    writeLayout("layout/interface/integral.ccbi",
                "node ScoreRanking {\n node CCScrollView root mSV { }\n" + labels + "}\n");
    RankStore ranks;
    InstanceManager::instance()->setContestOpen(true);
    events.clear();
    view->hud()->onBoard(nullptr, 0);
    EXPECT_TRUE(events.named("Notice").empty());
    EXPECT_EQ(ranks.contestRankRequests(), 1);
    EXPECT_NE(findPopup("ScoreRanking", view), nullptr);
}

// The way home enters the village through the clouds (flag 2) that never offer their own way
// back (flag 8), and the visit is cleaned up as it goes (flag 1).
TEST_F(VisitViewTest, TheWayHomeEntersTheVillage) {
    sandbox.bundle().write(
        "data/config/client.xml",
        "<client><option name=\"cloud_scene_anim_time\" value=\"0.05\"/></client>");
    loadClientConfig();
    addBuilding(1, PlayerState::kLobby, 1, 10, 10);
    VisitView* view = visit(VisitData{});
    ASSERT_NE(view, nullptr);
    constexpr int kWaiting = 7;
    view->runAction(CCDelayTime::create(100))->setTag(kWaiting);
    view->hud()->onHome(nullptr, 0);
    frames->step();
    auto* cloud = dynamic_cast<CloudScene*>(director->getRunningScene());
    ASSERT_NE(cloud, nullptr);
    EXPECT_FALSE(cloud->showsReturnButton());
    EXPECT_FALSE(visitScene->isRunning());
    EXPECT_EQ(view->getActionByTag(kWaiting), nullptr);
    GameScene* home = nullptr;
    for (int i = 0; i < 300 && !home; ++i) {
        frames->step();
        home = dynamic_cast<GameScene*>(director->getRunningScene());
    }
    EXPECT_NE(home, nullptr);
    clientConfig().clear();
}

// The loopback server answers a visit to anyone but its own player with its neighbour's village,
// which the view shows.
TEST_F(VisitViewTest, TheLoopbackServerAnswersAVisitWithItsNeighbour) {
    EXPECT_TRUE(loopbackVisit(1001, 1001).empty());
    const std::vector<Bytes> answer = loopbackVisit(2002, 1001);
    ASSERT_EQ(answer.size(), 1u);
    NetMsgHeader header;
    header.id = messageId("NET_SIS_visit_other_player");
    header.size = static_cast<uint32_t>(answer[0].size());
    VisitData data;
    ASSERT_TRUE(data.parse(NetMsg(answer[0].data(), header)));
    EXPECT_EQ(data.name, "Sigrid");
    EXPECT_EQ(data.buildings.size(), 13u);
    EXPECT_EQ(data.heroes.size(), 2u);
    EXPECT_EQ(data.plants.size(), 3u);
    EXPECT_EQ(data.animals.size(), 1u);
    VisitView* view = visit(data);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->buildingUnits().hasObject(1));
    EXPECT_EQ(view->animalUnits().size(), 1u);
    EXPECT_STREQ(view->hud()->playerName()->getString(), "Sigrid");
}

}  // namespace
