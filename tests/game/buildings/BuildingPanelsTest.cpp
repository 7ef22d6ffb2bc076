/*
 * Opens the building and animal panels over a small fixed village and compares their labels, bars,
 * buttons and outgoing requests with figures that follow from the tables written here. The
 * fixture's constructor puts tables, strings, layouts and pictures into the sandbox, SetUp then
 * delivers the village, and the tests open panels through the opener table and step a frame before
 * reading them. The expectations are tied to the rows of buildInfo() and buildUpLevel() and to the
 * stocks given in SetUp, so changing one of these can shift the results of several tests.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTexture2D.h"
#include "game/buildings/AnimalInfoLayer.h"
#include "game/buildings/GoldMineInfoLayer.h"
#include "game/buildings/ResearchLabInfoLayer.h"
#include "game/buildings/TowerInfoLayer.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetWriter.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/buildings/BuildingScreensTest.h"
#include "tests/game/buildings/panelLayouts.h"
#include "tests/support/RgbaImage.h"
#include "tests/support/Traps.h"

namespace {

using B = ScreenOpeners::BuildingPanel;
using Lines = std::vector<std::string>;
using panel_layouts::bitmapFont;
using panel_layouts::panelLayout;
using panel_layouts::writePicture;

constexpr int16_t kWall = 8;
constexpr int16_t kTower = 12;
constexpr int16_t kCrossbowTower = 17;
constexpr int16_t kBuildingPanelsLab = 13;
// A level, not a type like the 13 above. It bounds the loops that write the mine's rows and the
// building units, and mine 21 stands at it to represent a building that cannot be upgraded.
constexpr int16_t kMineTop = 13;

// These lists name the nodes that go into the test layouts, shared by panels that need the same
// set. A panel whose layout lacks a node it expects traps while being read, so a name dropped here
// breaks the tests of each panel using the list.
const std::vector<std::string> kProducerInfo = {"mTitle", "mIcon", "mGold",   "mGoldBG", "mHP",
                                                "mHPBG",  "mGene", "mGeneBG", "mDesc"};
const std::vector<std::string> kProducerUpgrade = {
    "mTitle", "mIcon",   "mCostTime", "mGold", "mGoldBG",     "mHP",       "mHPBG",
    "mGene",  "mGeneBG", "mDesc",     "mCost", "mLobbyLevel", "mCostType", "mBtn"};
const std::vector<std::string> kStorageInfo = {"mTitle", "mIcon", "mGold", "mGoldBG",
                                               "mHP",    "mHPBG", "mDesc"};
const std::vector<std::string> kStorageUpgrade = {"mTitle",  "mIcon", "mCostTime", "mGold",
                                                  "mGoldBG", "mHP",   "mHPBG",     "mDesc",
                                                  "mCost",   "mBtn",  "mCostType", "mLobbyLevel"};
// There are no mHP nodes in this set or the next. The wall and the lab show their hit points in
// mGold, which is why their tests read hit points through goldLabel().
const std::vector<std::string> kHitPointsInfo = {"mTitle", "mGold", "mGoldBG", "mIcon", "mDesc"};
const std::vector<std::string> kHitPointsUpgrade = {"mTitle",    "mGold",      "mGoldBG", "mDesc",
                                                    "mCostTime", "mCostType",  "mCost",   "mBtn",
                                                    "mIcon",     "mLobbyLevel"};

// The level rows: the mine has 13 levels (max_reserve 100 L, hit points 10 L, half a unit a
// second per level); the vault 60, 80 and 100; the towers' damage 40 then 52, and 0 for the
// crossbow tower; the wall 100, 130, 160; the lab's second level asks a lobby of 5.
std::string buildInfo() {
    std::string rows = "<BuildInfo>\n  <row id=\"101\" type=\"1\" max_reserve=\"1000\"/>\n";
    // Level 12, for example, gives max_reserve 1200, max_hp 120 and an output of 6 a second, which
    // the panels show as 6 * 3600 = 21600/h. Level 13 adds 100, 10 and 1800/h to these, the gains
    // seen in the upgrade panel.
    for (int level = 1; level <= kMineTop; ++level)
        rows += "  <row id=\"2" + std::to_string(100 + level) + "\" type=\"2\" max_reserve=\"" +
                std::to_string(100 * level) + "\" max_hp=\"" + std::to_string(10 * level) +
                "\" output=\"" + std::to_string(0.5 * level) + "\" operate_money_type=\"0\"/>\n";
    return rows + R"(  <row id="301" type="3" max_reserve="60" max_hp="200" operate_money_type="0"/>
  <row id="302" type="3" max_reserve="80" max_hp="300"/>
  <row id="303" type="3" max_reserve="100" max_hp="400"/>
  <row id="501" type="5" max_reserve="500" max_hp="50" output="1" operate_money_type="0"/>
  <row id="502" type="5" max_reserve="900" max_hp="70" output="2"/>
  <row id="601" type="6" max_reserve="100" max_hp="80" operate_money_type="0"/>
  <row id="602" type="6" max_reserve="200" max_hp="90"/>
  <row id="801" type="8" max_hp="100" operate_money_type="0"/>
  <row id="802" type="8" max_hp="130"/>
  <row id="803" type="8" max_hp="160"/>
  <row id="1101" type="11" max_hp="250"/>
  <row id="1201" type="12" damage="40" max_hp="300" operate_money_type="0"/>
  <row id="1202" type="12" damage="52" max_hp="400"/>
  <row id="1701" type="17" damage="0" max_hp="100" operate_money_type="0"/>
  <row id="1702" type="17" damage="0" max_hp="200"/>
  <row id="1301" type="13" max_hp="500" operate_money_type="0"/>
  <row id="1302" type="13" max_hp="600"/>
</BuildInfo>)";
}

// Each row describes the step up to its level, so the rows start at 2 and the cost of leaving
// level 12 stands in the row of level 13. A building at its highest level finds no further row
// here.
std::string buildUpLevel() {
    std::string rows = "<BuildUpLevel>\n";
    int id = 1;
    // The id is captured by reference and grows with each call, so ids stay unique across the
    // types whatever the order of the calls.
    auto row = [&](int type, int level, int consume, int time, int lobby) {
        rows += "  <row id=\"" + std::to_string(id++) + "\" type=\"" + std::to_string(type) +
                "\" level=\"" + std::to_string(level) + "\" consume=\"" + std::to_string(consume) +
                "\" uplevel_time=\"" + std::to_string(time) + "\" lobby_level=\"" +
                std::to_string(lobby) + "\" operate_money_type=\"0\"/>\n";
    };
    // The step to level 13 costs 13, takes 60 * 13 + 5 = 785 seconds and asks a lobby of 1, which
    // the village has. The odd 5 seconds make each duration differ from whole minutes.
    for (int level = 2; level <= kMineTop; ++level) row(2, level, level, 60 * level + 5, 1);
    row(3, 2, 10, 600, 1);
    row(3, 3, 10, 600, 1);
    row(5, 2, 10, 60, 1);
    row(6, 2, 10, 60, 1);
    row(8, 2, 115, 60, 1);  // more than the 110 the player holds
    row(8, 3, 10, 60, 1);
    row(12, 2, 10, 60, 1);
    row(17, 2, 10, 60, 1);
    row(13, 2, 10, 60, 5);  // asks more of the lobby than it has
    return rows + "</BuildUpLevel>\n";
}

// The name opens the panel's title, and pic_name followed by the level and ".png" gives the icon's
// frame, so the mine at level 12 looks for mine12.png.
const char* const kBuildingPanelsBuildClientInfo = R"(<BuildClientInfo>
  <row type="1" name="Lobby" pic_name="lobby"/>
  <row type="2" name="Mine" pic_name="mine" desc="Digs gold"/>
  <row type="3" name="Vault" pic_name="vault" desc="Keeps gold"/>
  <row type="5" name="Camp" pic_name="camp" desc="Cuts wood"/>
  <row type="6" name="Shed" pic_name="shed" desc="Keeps wood"/>
  <row type="8" name="Wall" pic_name="wall" desc="Stops them"/>
  <row type="11" name="Shop" pic_name="shop" desc="Builds"/>
  <row type="12" name="Tower" pic_name="tower" desc="Shoots"/>
  <row type="17" name="Bow" pic_name="bow" desc="Shoots far"/>
  <row type="13" name="Lab" pic_name="lab" desc="Studies"/>
</BuildClientInfo>)";

// Writes a unit row for each kind at levels 0 to 13, also where buildInfo() has fewer levels: 10
// kinds by 14 levels make 140 rows with consecutive ids. A kind added to the village needs an
// entry in this list to get unit rows as well.
std::string buildingPanelsBuildingUnits() {
    const std::pair<int, int> kinds[] = {{1, 10301},  {2, 20101}, {3, 20101},  {5, 20101},
                                         {6, 20101},  {8, 30101}, {11, 20101}, {12, 20101},
                                         {13, 20101}, {17, 20101}};
    std::string rows = "<rows>\n";
    int id = 1;
    for (const auto& [kind, record] : kinds)
        for (int level = 0; level <= kMineTop; ++level)
            rows += "  <row id=\"" + std::to_string(id++) + "\" type=\"" + std::to_string(kind) +
                    "\" level=\"" + std::to_string(level) + "\" ins_id=\"0\" unit_type_id=\"" +
                    std::to_string(record) + "\"/>\n";
    return rows + "</rows>\n";
}

// The bar pictures are filled with exactly these two colours, so the drawing test can compare
// pixels read back from the screen for equality.
const Rgba kGreen{0, 255, 0, 255};
const Rgba kYellow{255, 255, 0, 255};

// The village of the panels: lobby 1 (level 1), mine 20 at level 12 and mine 21 at its top,
// logging camp 25, vaults 30 (level 1, 60 gold) and 31 (level 1, 50 gold), wood shed 35 (40
// wood), wall 40, workshop 45, lab 50, towers 60 (type 12) and 61 (type 17); animal 5 of kind
// 1 (half a unit a second, 200 at most) carrying 120 meat, hunted by workshop 46 since now.
// The strings give "T" for the level title, "U" and "V" around the next level.
class BuildingPanelsTest : public BuildingScreensTest {
protected:
    // The files are written in the constructor so that they are in place before the base fixture's
    // SetUp runs.
    BuildingPanelsTest() {
        sandbox.bundle().write("data/config/table/BuildInfo.xml", buildInfo());
        sandbox.bundle().write("data/config/table/BuildUpLevel.xml", buildUpLevel());
        sandbox.bundle().write("data/config/BuildClientInfo.xml", kBuildingPanelsBuildClientInfo);
        sandbox.bundle().write("data/config/BuildingUnit.xml", buildingPanelsBuildingUnits());
        sandbox.bundle().write("data/config/AnimalClient.xml", R"(<AnimalClient>
  <row id="1" name="Boar" pic_name="boar.png" desc="Wild"/>
</AnimalClient>)");
        sandbox.bundle().write("data/config/string/_index.xml", R"(<files>
  <file name="notices"/>
  <file name="panels"/>
</files>)");
        // With these values the mine's titles become "Mine(T:12)" in the information panel and
        // "Mine(U13V?)" in the upgrade panel.
        sandbox.bundle().write("data/config/string/panels.xml", R"(<strings>
  <string name="level_title" value="T"/>
  <string name="level_up_to" value="U"/>
  <string name="level" value="V"/>
</strings>)");
        // The handler names differ between panels and must match what each class answers to: the
        // camp's information panel takes mOnClickClose, the lab and the towers onClickedClose. The
        // tests reach the close button by tag 1 and the upgrade button by tag 2.
        const std::string close = "mOnClickedClose", upgrade = "mOnClickedUpgrade";
        panel("jingkuang", "GoldMineInfoLayer", kProducerInfo, close);
        panel("jingkuangsj", "GoldMineUpgradeLayer", kProducerUpgrade, close, upgrade);
        panel("fmc", "LoggingCampInfoLayer", kProducerInfo, "mOnClickClose");
        panel("fmcsj", "LoggingCampUpgradeLayer", kProducerUpgrade, close, upgrade);
        panel("jk", "GoldStorageInfoLayer", kStorageInfo, close);
        panel("jksj", "GoldStorageUpgradeLayer", kStorageUpgrade, close, upgrade);
        panel("mc", "LumberStorageInfoLayer", kStorageInfo, close);
        panel("mcsj", "LumberStorageUpgradeLayer", kStorageUpgrade, close, upgrade);
        panel("cq", "WallInfoLayer", kHitPointsInfo, close);
        panel("cqsj", "WallUpgradeLayer", kHitPointsUpgrade, close, upgrade);
        panel("klf", "WorkShopInfoLayer", {"mTitle", "mGold", "mGoldBG", "mDesc"}, close);
        panel("yjzx", "ResearchLabInfoLayer", kHitPointsInfo, "onClickedClose");
        panel("yjzxsj", "ResearchLabUpgradeLayer", kHitPointsUpgrade, "onClickedClose",
              "onClickedUpgrade");
        panel("jt", "TowerInfoLayer", kStorageInfo, "onClickedClose");
        // Unlike the other upgrade panels, this one has its title in mTitles and its hit points in
        // mHPNum, so none of the shared lists fits.
        panel("jtsj", "TowerUpgradeLayer",
              {"mTitles", "mIcon", "mCostTime", "mGold", "mGoldBG", "mHPNum", "mHPBG", "mDesc",
               "mCost", "mLobbyLevel", "mCostType", "mBtn"},
              "onClickedClose", "onClickedUpgrade");
        // The battle handler takes the place of the close handler here, and there is no upgrade
        // handler.
        writeLayout("layout/interface/bljm.ccbi",
                    panelLayout("AnimalInfoLayer",
                                {"mGold", "mGoldBG", "mGene", "mGeneBG", "mHP", "mHPBG", "mIcon",
                                 "mDesc", "mTitle", "mCloseRoot"},
                                "mOnClickedBattle", ""));
        for (const char* frame :
             {"layout/layoutpic/c_btn_xinbaise1.png", "layout/layoutpic/c_btn_xinlanse1.png"})
            writePicture(sandbox, frame, 8, 8, Rgba{255, 255, 255, 255});
        // At 50 pixels wide, a bar's share maps to 50 * share pixels, so 0.6 of it ends at pixel
        // 30. The drawing test samples by this width.
        writePicture(sandbox, "layout/layoutpic/c_shujutiao_lvsetiao_fangge.png", 50, 4, kGreen);
        writePicture(sandbox, "layout/layoutpic/c_shujutiao_huangsetiao_fangge.png", 50, 4,
                     kYellow);
        sandbox.bundle().write("data/fonts/box.fnt", bitmapFont());
        writePicture(sandbox, "fonts/box.png", 4, 8, Rgba{255, 255, 255, 255});
    }

    void panel(const std::string& layout, const std::string& className,
               const std::vector<std::string>& names, const std::string& close,
               const std::string& upgrade = "") {
        writeLayout("layout/interface/" + layout + ".ccbi",
                    panelLayout(className, names, close, upgrade));
    }

    // The base fixture comes first, since the helpers below use the state it prepares. The stocks
    // set here are what the tests count on.
    void SetUp() override {
        BuildingScreensTest::SetUp();
        s_building_info mine = at(20, PlayerState::kGoldMine, 12, 18, 24);
        // Harvested at this moment, so the mine starts with nothing produced and gains 6 a second
        // as the clock advances. The camp below gets no harvest time, which leaves it untracked
        // for the test that needs such a producer.
        mine.harvestTime = localNow;
        s_building_info vault = at(30, PlayerState::kGoldStorage, 1, 24, 20);
        // Together with the 50 of the second vault this makes 110 gold: enough for the mine's 13,
        // but 5 short of the wall's 115. Each vault alone could also pay for the mine.
        vault.gold = 60;
        s_building_info vault2 = at(31, PlayerState::kGoldStorage, 1, 26, 20);
        vault2.gold = 50;
        s_building_info hunter = workshop(46, 5, 2);
        hunter.cell = static_cast<uint32_t>(cellIndex(10, 24));
        s_building_info shed = at(35, PlayerState::kWoodStorage, 1, 28, 20);
        shed.wood = 40;
        // The second tower arrives at level 2, the last one its type has in the tables, so it
        // stands for a tower at the top. Workshop 45 is free, while 46 is tied to the animal.
        arrive({at(1, PlayerState::kLobby, 1, 20, 20), mine,
                at(21, PlayerState::kGoldMine, kMineTop, 18, 26),
                at(25, PlayerState::kLoggingCamp, 1, 22, 26), vault, vault2, shed,
                at(40, kWall, 1, 12, 12), at(45, PlayerState::kWorkshop, 1, 10, 20), hunter,
                at(50, kBuildingPanelsLab, 1, 30, 24), at(60, kTower, 1, 32, 26),
                at(61, kCrossbowTower, 2, 34, 26)},
               {}, {animal(5, 1, 120, 46, localNow)});
    }

    // The waiter is a shared instance that outlives the test, and one test gives it a lambda
    // holding a reference to a local variable. Left in place, the lambda could be called after
    // that variable is gone.
    void TearDown() override {
        ExchangeWaiter::instance()->setBoxOpener(nullptr);
        BuildingScreensTest::TearDown();
    }

    // Opens the information or upgrade panel of the building as the village's menu does,
    // through the opener table.
    void openPanel(int32_t id, B which) {
        // The building's kind selects the panel, so the id must exist in the player state even
        // when a test is after a refusal. A failed ASSERT leaves only this helper, not the test
        // that called it, which is why callers check the panel again.
        const s_building_info* building = state->findBuilding(static_cast<uint32_t>(id));
        ASSERT_NE(building, nullptr) << id;
        openScreen(screenOpeners().openBuildingPanel, "building panel", building->kind, id, which);
        frames->step();
    }

    // Yields null both when no panel of that name is open and when the popup found is of another
    // class, so callers assert on the result before using it. A panel that is already open is
    // found again after being refilled.
    template <class Panel>
    Panel* open(const char* className, int32_t id, B which) {
        openPanel(id, which);
        return dynamic_cast<Panel*>(findPopup(className, root()));
    }

    static std::string text(CCLabelBMFont* label) { return label ? label->getString() : "<none>"; }
    static float percent(CCProgressTimer* bar) { return bar ? bar->getPercentage() : -1; }
    // Needs an existing label. White marks a cost the player can pay; the tests take any other
    // colour as the warning one.
    static bool isWhite(CCLabelBMFont* label) {
        const ccColor3B c = label->getColor();
        return c.r == 255 && c.g == 255 && c.b == 255;
    }

    // The panel's control button under the tag pressed.
    static void press(CCNode* panel, int tag) {
        static_cast<CCControlButton*>(panel->getChildByTag(tag))
            ->sendActionsForControlEvents(CCControlEventTouchUpInside);
    }
};

TEST_F(BuildingPanelsTest, TheMinesPanelsShowTheirLevelsFiguresAndCost) {
    auto* info = open<GoldMineInfoLayer>("GoldMineInfoLayer", 20, B::kInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(text(info->titleLabel()), "Mine(T:12)");
    EXPECT_EQ(info->description()->getString(), std::string("Digs gold"));
    EXPECT_EQ(text(info->goldLabel()), "0/1200") << "nothing produced yet";
    EXPECT_EQ(text(info->hpLabel()), "120");
    // The hit point bar is measured against the top level, not the current one: 120 of the 130 at
    // level 13, about 92.3 percent.
    EXPECT_FLOAT_EQ(percent(info->greenBar(BuildingPanel::kHpBar)), 120.0f / 130 * 100);
    EXPECT_EQ(text(info->productionLabel()), "21600/h");
    info->close();

    auto* upgrade = open<GoldMineUpgradeLayer>("GoldMineUpgradeLayer", 20, B::kUpgrade);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(text(upgrade->titleLabel()), "Mine(U13V?)");
    // The first number is the current level's and the second the gain: 1300 - 1200 = 100. The hit
    // points and the hourly production below follow the same pattern.
    EXPECT_EQ(text(upgrade->goldLabel()), "1200+100");
    EXPECT_EQ(text(upgrade->hpLabel()), "120+10");
    EXPECT_EQ(text(upgrade->productionLabel()), "(21600+1800)/h");
    // The yellow bar stands for the next level's share of the top level. Going from 12 to 13
    // reaches the top, so it is full.
    EXPECT_FLOAT_EQ(percent(upgrade->yellowBar(BuildingPanel::kGoldBar)), 100.0f);
    EXPECT_EQ(text(upgrade->costLabel()), "13");
    EXPECT_TRUE(isWhite(upgrade->costLabel())) << "110 gold in the vaults";
    EXPECT_EQ(text(upgrade->costTimeLabel()), UIHelpers::formatDuration(60 * 13 + 5));
    EXPECT_EQ(text(upgrade->lobbyLevelLabel()), "1");
    // The step asks a lobby of 1 and the village's lobby is at 1, so the button keeps its colours.
    EXPECT_FALSE(upgrade->upgradeButton()->isGrayScale());
}

TEST_F(BuildingPanelsTest, TheIconsAreThoseOfTheShownLevel) {
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    // Any loaded picture would do, as it only lends its texture to the two frames. Their
    // rectangles differ, which is what lets isFrameDisplayed() tell one from the other on the same
    // texture.
    CCTexture2D* texture =
        CCSprite::create("layout/layoutpic/c_shujutiao_lvsetiao_fangge.png")->getTexture();
    cache->addSpriteFrame(CCSpriteFrame::create(texture, CCRect(0, 0, 2, 2)), "mine12.png");
    cache->addSpriteFrame(CCSpriteFrame::create(texture, CCRect(2, 0, 2, 2)), "mine13.png");
    auto* info = open<GoldMineInfoLayer>("GoldMineInfoLayer", 20, B::kInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->icon()->isFrameDisplayed(cache->spriteFrameByName("mine12.png")));
    info->close();
    auto* upgrade = open<GoldMineUpgradeLayer>("GoldMineUpgradeLayer", 20, B::kUpgrade);
    ASSERT_NE(upgrade, nullptr);
    // The upgrade panel shows the level to be reached, 13, while the information panel above shows
    // the current 12.
    EXPECT_TRUE(upgrade->icon()->isFrameDisplayed(cache->spriteFrameByName("mine13.png")));
}

TEST_F(BuildingPanelsTest, AnOpenPanelIsReusedAndRefilledForTheNewBuilding) {
    auto* first = open<GoldStorageInfoLayer>("GoldStorageInfoLayer", 30, B::kInfo);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text(first->goldLabel()), "60/60");
    // Vault 30's panel is still open at this point. Opening the one for vault 31 must give back
    // the same object with the new id and figures, not a second popup over it.
    auto* second = open<GoldStorageInfoLayer>("GoldStorageInfoLayer", 31, B::kInfo);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->buildingId(), 31);
    EXPECT_EQ(text(second->goldLabel()), "50/60");
    // In the information panel the stock is measured against the vault's own capacity: 50 of 60,
    // about 83.3 percent, although the top level holds 100.
    EXPECT_FLOAT_EQ(percent(second->greenBar(BuildingPanel::kGoldBar)), 50.0f / 60 * 100);
}

TEST_F(BuildingPanelsTest, UpgradeSendsTheRequestAndCloses) {
    auto* upgrade = open<GoldMineUpgradeLayer>("GoldMineUpgradeLayer", 20, B::kUpgrade);
    ASSERT_NE(upgrade, nullptr);
    mark();
    press(upgrade, 2);
    EXPECT_EQ(findPopup("GoldMineUpgradeLayer", root()), nullptr);
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    const auto [id, fieldsSent] = fields(requests[0]);
    ASSERT_GE(fieldsSent.size(), 4u);
    // The message is 24 bytes long, with four fields of 4 bytes from offset 8. The field at offset
    // 16 is therefore number (16 - 8) / 4 = 2 in fieldsSent. The 45 at offset 12 is the id of the
    // workshop that is not hunting.
    NetWriter expected("NET_SIC_building_up_level", 24);
    expected.u32At(8, 20);
    expected.i32At(12, 45);
    // Both vaults can cover the cost of 13, so the id actually sent is copied into the expected
    // message. The check after the comparison then limits it to the two vaults.
    expected.u32At(16, fieldsSent[2]);  // the vault that paid, the one the player state chose
    expected.u32At(20, 13);
    EXPECT_EQ(requests[0], expected.bytes());
    EXPECT_TRUE(fieldsSent[2] == 30 || fieldsSent[2] == 31);
    // The building counts as upgrading right after the press, without the test delivering any
    // answer.
    EXPECT_TRUE(state->findBuilding(20)->upgrading());
}

TEST_F(BuildingPanelsTest, ARedCostOpensTheExchangeBoxAndCloses) {
    ExchangeRequest asked;
    // Records the request in place of opening a box. The lambda refers to the local variable, so
    // TearDown has to clear the opener.
    ExchangeWaiter::instance()->setBoxOpener([&asked](const ExchangeRequest& r) { asked = r; });
    auto* upgrade = open<WallUpgradeLayer>("WallUpgradeLayer", 40, B::kUpgrade);
    ASSERT_NE(upgrade, nullptr);
    // The wall's hit points, 100 now and 130 at level 2, shown in the gold label because the
    // layout has no separate node for them.
    EXPECT_EQ(text(upgrade->goldLabel()), "100+30");
    // The step costs 115 and the vaults hold 110, so the cost loses its white colour, and the
    // press asks for an exchange instead of sending the upgrade.
    EXPECT_FALSE(isWhite(upgrade->costLabel()));
    mark();
    press(upgrade, 2);  // "mOnClickedUpgrade"
    EXPECT_EQ(asked.titleKey, "notice");
    EXPECT_EQ(findPopup("WallUpgradeLayer", root()), nullptr);
    expectNothingSent();
}

TEST_F(BuildingPanelsTest, ALobbyTooLowGreysTheButtonThatStillAsks) {
    auto* upgrade = open<ResearchLabUpgradeLayer>("ResearchLabUpgradeLayer", 50, B::kUpgrade);
    ASSERT_NE(upgrade, nullptr);
    // Grey is only a look here: the lab's second level asks a lobby of 5 and the village has 1,
    // yet the button still takes the press and answers with a notice.
    EXPECT_TRUE(upgrade->upgradeButton()->isGrayScale());
    EXPECT_EQ(text(upgrade->lobbyLevelLabel()), "5");
    mark();
    // Clears what opening the panel may have raised, so the single notice expected below comes
    // from the press.
    events.clear();
    press(upgrade, 2);  // "onClickedUpgrade"
    EXPECT_EQ(events.named("Notice"), Lines{"Notice Upgrade the lobby first 0"});
    EXPECT_EQ(findPopup("ResearchLabUpgradeLayer", root()), nullptr);
    expectNothingSent();
}

TEST_F(BuildingPanelsTest, APanelWithoutABuildingOrForAnotherOneClosesOrStays) {
    auto* upgrade = open<GoldMineUpgradeLayer>("GoldMineUpgradeLayer", 20, B::kUpgrade);
    ASSERT_NE(upgrade, nullptr);
    // With -1 the panel has no building at all. The press then neither sends nor closes, unlike
    // the ids below, which close the panel on refresh.
    upgrade->setBuildingId(-1);
    mark();
    press(upgrade, 2);
    EXPECT_EQ(findPopup("GoldMineUpgradeLayer", root()), upgrade) << "stays open";
    expectNothingSent();

    struct Case {
        int32_t id;
        const char* why;
    };
    // Mine 21 has no level above it, 77 is not in the village, and 30 is a vault rather than a
    // mine. Setting the id alone is not what closes the panel; refresh() must run to find the
    // mismatch. Each round ends by opening a new panel, since the refresh has removed the last
    // one.
    for (const Case& c :
         {Case{21, "at the top level"}, Case{77, "removed"}, Case{30, "of another type"}}) {
        upgrade->setBuildingId(c.id);
        upgrade->refresh();
        EXPECT_EQ(findPopup("GoldMineUpgradeLayer", root()), nullptr) << c.why;
        upgrade = open<GoldMineUpgradeLayer>("GoldMineUpgradeLayer", 20, B::kUpgrade);
        ASSERT_NE(upgrade, nullptr);
    }
    // The top level rules out only the upgrade; the information panel opens as usual.
    openPanel(21, B::kInfo);
    EXPECT_NE(findPopup("GoldMineInfoLayer", root()), nullptr) << "information at the top";
}

TEST_F(BuildingPanelsTest, TheMinesStockFollowsItsProductionWhileOpen) {
    auto* info = open<GoldMineInfoLayer>("GoldMineInfoLayer", 20, B::kInfo);
    ASSERT_NE(info, nullptr);
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        // The step must follow the clock, because the open panel takes its new stock during a
        // frame. Each round adds 6 * 10 = 60 gold, and after three rounds 180 of 1200 fill 15
        // percent of the bar.
        advance(10);  // 6 a second at level 12
        frames->step();
        seen.push_back(text(info->goldLabel()));
    }
    EXPECT_EQ(seen, (Lines{"60/1200", "120/1200", "180/1200"}));
    EXPECT_FLOAT_EQ(percent(info->greenBar(BuildingPanel::kGoldBar)), 15.0f);

    // Gold the mine held before it lost levels: more than its capacity now.
    resources->findEntry(20)->cap = 100000;
    // The label adds the 5000 held to the 180 produced and shows the sum uncut, while the bar
    // stops at 100 percent. The entry's cap is raised beforehand to stay above these amounts.
    state->findBuilding(20)->gold = 5000;
    frames->step();
    EXPECT_EQ(text(info->goldLabel()), "5180/1200");
    EXPECT_FLOAT_EQ(percent(info->greenBar(BuildingPanel::kGoldBar)), 100.0f);

    // The building disappears while its panel is open. The following frame must cope with the
    // failed lookup and leave the label as it was.
    state->buildings().erase(20);
    advance(10);
    frames->step();
    EXPECT_EQ(text(info->goldLabel()), "5180/1200") << "the last values stay";
}

TEST_F(BuildingPanelsTest, AnUntrackedProducerShowsNoStockAndTheCampClosesByItsOwnHandler) {
    // The camp was never harvested: the resource manager does not track it.
    ASSERT_EQ(resources->findEntry(25), nullptr);
    auto* camp = open<LoggingCampInfoLayer>("LoggingCampInfoLayer", 25, B::kInfo);
    ASSERT_NE(camp, nullptr);
    EXPECT_EQ(text(camp->titleLabel()), "Camp(T:1)");
    // Without an entry the stock reads 0, but capacity and production still come from the level's
    // row: 500, and 1 a second as 3600/h.
    EXPECT_EQ(text(camp->goldLabel()), "0/500");
    EXPECT_EQ(text(camp->productionLabel()), "3600/h");
    press(camp, 1);  // "mOnClickClose"
    EXPECT_EQ(findPopup("LoggingCampInfoLayer", root()), nullptr);

    auto* upgrade = open<LoggingCampUpgradeLayer>("LoggingCampUpgradeLayer", 25, B::kUpgrade);
    ASSERT_NE(upgrade, nullptr);
    // The second level doubles the output to 2 a second, so the gain equals the current rate. The
    // capacity goes from 500 to 900, hence the +400 below.
    EXPECT_EQ(text(upgrade->productionLabel()), "(3600+3600)/h");
    EXPECT_EQ(text(upgrade->goldLabel()), "500+400");
}

TEST_F(BuildingPanelsTest, StoragesShowTheirRecordsStockAndFullHitPoints) {
    auto* shed = open<LumberStorageInfoLayer>("LumberStorageInfoLayer", 35, B::kInfo);
    ASSERT_NE(shed, nullptr);
    EXPECT_EQ(text(shed->goldLabel()), "40/100");
    // Storages show their hit points as a pair of equal numbers with a full bar, where the mine
    // shows a single number measured against its top level.
    EXPECT_EQ(text(shed->hpLabel()), "80/80");
    EXPECT_FLOAT_EQ(percent(shed->greenBar(BuildingPanel::kHpBar)), 100.0f);
    auto* upgrade = open<LumberStorageUpgradeLayer>("LumberStorageUpgradeLayer", 35, B::kUpgrade);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(text(upgrade->goldLabel()), "100+100");
    EXPECT_EQ(text(upgrade->hpLabel()), "80+10");
}

TEST_F(BuildingPanelsTest, TowersOfEveryTypeShareTheirPanels) {
    auto* info = open<TowerInfoLayer>("TowerInfoLayer", 60, B::kInfo);
    ASSERT_NE(info, nullptr);
    // The towers use the gold label and bar for their damage. The bar is measured against the last
    // level of the type, 40 of 52, about 76.9 percent.
    EXPECT_EQ(text(info->goldLabel()), "40");
    EXPECT_FLOAT_EQ(percent(info->greenBar(BuildingPanel::kGoldBar)), 40.0f / 52 * 100);
    auto* upgrade = open<TowerUpgradeLayer>("TowerUpgradeLayer", 60, B::kUpgrade);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(text(upgrade->titleLabel()), "Tower(U2V?)") << "written into mTitles";
    EXPECT_EQ(text(upgrade->goldLabel()), "40+12");
    EXPECT_EQ(text(upgrade->hpLabel()), "300+100") << "written into mHPNum";
    upgrade->close();

    // Type 17 at its top level, its damage 0 throughout: no division by zero.
    auto* top = open<TowerInfoLayer>("TowerInfoLayer", 61, B::kInfo);
    ASSERT_EQ(top, info) << "the open information panel, refilled";
    EXPECT_EQ(text(top->titleLabel()), "Bow(T:2)");
    // The highest damage is 0 as well, so the share would be 0 / 0; the bar has to come out empty.
    // The hit points, 200 of 200, fill theirs.
    EXPECT_FLOAT_EQ(percent(top->greenBar(BuildingPanel::kGoldBar)), 0.0f);
    EXPECT_FLOAT_EQ(percent(top->greenBar(BuildingPanel::kHpBar)), 100.0f);
    openPanel(61, B::kUpgrade);
    EXPECT_EQ(findPopup("TowerUpgradeLayer", root()), nullptr) << "no upgrade at the top";
}

TEST_F(BuildingPanelsTest, TheWallLabAndWorkshopShowTheirHitPoints) {
    auto* wall = open<WallInfoLayer>("WallInfoLayer", 40, B::kInfo);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(text(wall->goldLabel()), "100/100");
    press(wall, 1);  // "mOnClickedClose"
    EXPECT_EQ(findPopup("WallInfoLayer", root()), nullptr);
    auto* lab = open<ResearchLabInfoLayer>("ResearchLabInfoLayer", 50, B::kInfo);
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(text(lab->goldLabel()), "500/500");
    press(lab, 1);  // "onClickedClose"
    EXPECT_EQ(findPopup("ResearchLabInfoLayer", root()), nullptr);
    auto* shop = open<WorkShopInfoLayer>("WorkShopInfoLayer", 45, B::kInfo);
    ASSERT_NE(shop, nullptr);
    // The workshop's layout has no mIcon, and the panel must take that as normal rather than trap
    // as it would for a required node.
    EXPECT_EQ(shop->icon(), nullptr) << "no picture";
    EXPECT_EQ(text(shop->goldLabel()), "250/250");
    EXPECT_EQ(text(shop->titleLabel()), "Shop(T:1)");
}

TEST_F(BuildingPanelsTest, AnUpgradePairDrawsGreenOverYellow) {
    // The level is asserted because the sampling points below hold only for the step from 1 to 2:
    // green ends at 60 / 100 = 0.6 and yellow at 80 / 100 = 0.8 of the bar.
    s_building_info& vault = *state->findBuilding(30);
    ASSERT_EQ(vault.level, 1);  // 60 now, 80 next, 100 at the top
    auto* upgrade = open<GoldStorageUpgradeLayer>("GoldStorageUpgradeLayer", 30, B::kUpgrade);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(text(upgrade->goldLabel()), "60+20");
    // The popup grows to its size over several frames. Sampling earlier would miss, since 50
    // pixels on the screen match the bar's width only at the final scale.
    for (int i = 0; i < 20; ++i) frames->step();  // past the pop-in
    ASSERT_FLOAT_EQ(upgrade->getScale(), upgrade->getSavedScale());
    // Takes the bar's left edge, 2 pixels up, which is the middle of its height of 4.
    const CCPoint origin = upgrade->goldBackground()->convertToWorldSpace(CCPoint(0, 2));
    const int y = static_cast<int>(origin.y);
    // Turns a share of the bar into a screen pixel: 0.55 lies 27.5 pixels from the left edge, just
    // before green ends at 30, and 0.65 lies 32.5 pixels in, where only yellow shows. At 0.85,
    // past the yellow end at 40, neither colour may appear.
    auto at = [&](float share) { return gl.readPixel(static_cast<int>(origin.x + 50 * share), y); };
    EXPECT_EQ(at(0.05f), kGreen);
    EXPECT_EQ(at(0.55f), kGreen);
    EXPECT_EQ(at(0.65f), kYellow);
    EXPECT_EQ(at(0.75f), kYellow);
    EXPECT_NE(at(0.85f), kYellow);
    EXPECT_NE(at(0.85f), kGreen);
}

TEST_F(BuildingPanelsTest, APanelLayoutWithoutAKnownNodeTraps) {
    // This layout offers mTitle, while the tower's upgrade panel looks for mTitles, and further
    // nodes are absent too.
    writeLayout("layout/interface/broken.ccbi",
                panelLayout("TowerUpgradeLayer", {"mTitle", "mIcon"}, "onClickedClose", ""));
    EXPECT_TRAPS(readWithLoaders({{"TowerUpgradeLayer", TowerUpgradeLayerLoader::loader()},
                                  {"CoverButton", CoverButtonLoader::loader()}},
                                 "layout/interface/broken.ccbi", nullptr, 0));
    // Compared with kHitPointsInfo only mDesc is left out, so a single absent node is enough to
    // trap. The same path is written again, replacing the layout before it.
    writeLayout("layout/interface/broken.ccbi",
                panelLayout("WallInfoLayer", {"mTitle", "mGold", "mGoldBG", "mIcon"},
                            "mOnClickedClose", ""));
    EXPECT_TRAPS(readWithLoaders({{"WallInfoLayer", WallInfoLayerLoader::loader()}},
                                 "layout/interface/broken.ccbi", nullptr, 0));
}

TEST_F(BuildingPanelsTest, TheAnimalsStockAndTimeFollowItsHunt) {
    openScreen(screenOpeners().openAnimalInfo, "animal information", 5);
    frames->step();
    auto* info = dynamic_cast<AnimalInfoLayer*>(findPopup("AnimalInfoLayer", root()));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(text(info->titleLabel()), "BoarT:1");
    // Half a unit a second makes 1800 an hour. The remaining time below is the meat divided by
    // that rate: 120 / 0.5 = 240 seconds.
    EXPECT_EQ(text(info->rateLabel()), "1800/h");
    EXPECT_FLOAT_EQ(percent(info->rateBar()), 100.0f);
    EXPECT_EQ(text(info->meatLabel()), "120/200");
    EXPECT_EQ(text(info->timeLabel()), UIHelpers::formatDuration(240));
    // The time bar shows the same share as the meat, 120 of 200.
    EXPECT_FLOAT_EQ(percent(info->timeBar()), 60.0f);

    // At half a unit a second, 40 seconds leave 100 meat and 200 seconds.
    advance(40);  // 20 meat taken
    frames->step();
    EXPECT_EQ(text(info->meatLabel()), "100/200");
    EXPECT_EQ(text(info->timeLabel()), UIHelpers::formatDuration(200));

    // The hunt has now produced more than the animal carries: 10 - 20 would be negative, so both
    // the meat and the time must stop at 0.
    state->findAnimal(5)->capacity = 10;  // less than the 20 taken
    frames->step();
    EXPECT_EQ(text(info->meatLabel()), "0/200") << "produced above the meat";
    EXPECT_EQ(text(info->timeLabel()), UIHelpers::formatDuration(0));

    // Delivers an animal list without the animal while its panel is open. The panel stays and
    // keeps its last values.
    deliver({animalList({})});
    frames->step();
    EXPECT_EQ(text(info->meatLabel()), "0/200") << "the last values stay";
    EXPECT_EQ(text(info->timeLabel()), UIHelpers::formatDuration(0));
    // Called directly rather than through a button. With the animal gone, the handler must still
    // close the panel.
    info->onClickedBattle(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(findPopup("AnimalInfoLayer", root()), nullptr);
}

}  // namespace
