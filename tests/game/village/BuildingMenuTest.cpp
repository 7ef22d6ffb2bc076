/*
 * Checks the building menu of a village from selection to popup: which buttons an object gets, how
 * they move into place, what their texts and colours show, and what a press sends or opens. The
 * fixture writes tables and layouts into a sandbox bundle in its constructor, then SetUp enters a
 * village whose objects have fixed ids. A test taps a cell or posts a selection event, then reads
 * back the menu's nodes, the player state or the requests sent. Tests also edit records directly,
 * so the gold total must be recomputed after a vault's gold is changed by hand.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/buildings/BuildPicture.h"
#include "game/buildings/CancelUpgradeMsgbox.h"
#include "game/buildings/LobbyInfoLayer.h"
#include "game/buildings/LobbyUpgradeSuccessLayer.h"
#include "game/buildings/SoldierUpgradeLayer.h"
#include "game/data/CombatUnitData.h"
#include "game/data/OrnamentData.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/hashName.h"
#include "game/sim/cc_game.h"
#include "game/store/GambleLayer.h"
#include "game/store/OpenTreasureLayer.h"
#include "game/ui/FinishNowLayer.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"
#include "game/village/BuildingMenuLayer.h"
#include "game/village/GameView.h"
#include "game/village/TipsManager.h"
#include "game/world/SceneView.h"
#include "tests/game/buildings/lobbyPagesLayout.h"
#include "tests/game/buildings/panelLayouts.h"
#include "tests/game/store/LotteryLayouts.h"
#include "tests/game/village/VillageEditTest.h"
#include "tests/support/RgbaImage.h"
#include "tests/support/Traps.h"

namespace {

using B = BuildingMenuLayer;
using Buttons = std::vector<B::Button>;
using Lines = std::vector<std::string>;

// The menu's anchors in the test layout.
const CCPoint kRoots[] = {{10, 20}, {30, 20}, {50, 20}, {70, 20}};
// The level's label in the map's tag over a chosen building.
constexpr int kTagLevelTag = 2;

// One text part of a button's content or of the map's tag. It starts empty, so a text found later
// under this tag was put there by the code under test. The tag has to be the one that code looks
// for.
std::string label(int tag) {
    return "  node CCLabelTTF { integer tag " + std::to_string(tag) +
           " fontName fontName \"DejaVu Sans\" scaledFloat fontSize 8 0 text string \"\" }\n";
}
// Names no picture: the part only has to exist under its tag.
std::string sprite(int tag) {
    return "  node CCSprite { integer tag " + std::to_string(tag) + " }\n";
}

// Builds the menu's layout around the four anchors. The coordinates are cast to int, so kRoots
// must hold whole numbers, or the layout would differ from the places the tests expect. For i = 0
// the line reads "node CCNode root mRoot1 { position position 10 20 0 }".
std::string menuLayout(bool withRoot2) {
    std::string roots;
    for (int i = 0; i < 4; ++i) {
        // The names count from one, so index 1 is mRoot2. Leaving it out gives the incomplete
        // layout of the trap test.
        if (i == 1 && !withRoot2) continue;
        roots += "    node CCNode root mRoot" + std::to_string(i + 1) + " { position position " +
                 std::to_string(static_cast<int>(kRoots[i].x)) + " " +
                 std::to_string(static_cast<int>(kRoots[i].y)) + " 0 }\n";
    }
    return "node BuildingMenuLayer {\n size contentSize 100 100 1\n"
           " node CCLabelTTF root mTitle { fontName fontName \"DejaVu Sans\" scaledFloat fontSize "
           "8 0 text string \"\" }\n"
           " node CCNode root mContainer {\n  size contentSize 96 64 0\n" +
           roots + " }\n}\n";
}

// Every glyph of the printable ASCII range, each a white 4 x 8 cell.
std::string buildingMenuBitmapFont() {
    // The page size has to agree with the 4 x 8 image that the constructor writes beside this font
    // as box.png.
    std::string fnt =
        "common lineHeight=8 base=8 scaleW=4 scaleH=8 pages=1\n"
        "page id=0 file=\"box.png\"\n";
    // Codes 32 to 126 give 95 glyphs that share one cell. With an advance of 4, the seven
    // characters of "Level 1" take 28 units.
    for (int c = 32; c < 127; ++c)
        fnt += "char id=" + std::to_string(c) +
               " x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4 page=0\n";
    return fnt;
}

// The class name decides which popup the reader creates, so one body serves both kinds of box. The
// cost label refers to fonts/box.fnt, which therefore has to be in the bundle before a box is
// opened.
std::string finishNowLayout(const char* className) {
    return std::string("node ") + className +
           " {\n size contentSize 96 64 0\n"
           " node CCLayerColor { integer tag 9999 size contentSize 96 64 0 }\n"
           " node CCLabelBMFont root mCost { fntFile fntFile \"fonts/box.fnt\" text string \"0\" "
           "}\n"
           " node CCNode root bt { }\n"
           " node CCControlButton root mBtn { size preferedSize 10 10 0 }\n}\n";
}

// Kinds of the village beyond those of the editing fixture, and their unit records.
constexpr int16_t kLab = 13;
constexpr int16_t kHeroCamp = 14;
constexpr int16_t kThrone = 23;
constexpr int16_t kDigitOrnament = 101;

// The building tables of the menu's village: levels, costs, names.
const char* const kBuildInfo = R"(<BuildInfo>
  <row id="101" type="1" max_reserve="1000"/>
  <row id="102" type="1" max_reserve="2000"/>
  <row id="103" type="1" max_reserve="5000"/>
  <row id="201" type="2" max_reserve="500" output="0.5"/>
  <row id="202" type="2" max_reserve="1000" output="0.5"/>
  <row id="301" type="3" max_reserve="1000"/>
  <row id="302" type="3" max_reserve="2000"/>
  <row id="801" type="8"/>
  <row id="802" type="8"/>
  <row id="1101" type="11"/>
  <row id="1301" type="13"/>
  <row id="1302" type="13"/>
  <row id="1401" type="14"/>
  <row id="1402" type="14"/>
  <row id="1601" type="16"/>
  <row id="1602" type="16"/>
  <row id="2301" type="23"/>
  <row id="2302" type="23"/>
  <row id="2303" type="23"/>
  <row id="10001" type="100"/>
  <row id="10101" type="101"/>
  <row id="10201" type="102"/>
</BuildInfo>)";
// A row holds the cost and the seconds for reaching its level, not for leaving it. Mine 21, at
// level 0, uses the row for level 1 and so has 3,600 s to go. A kind without a row for the next
// level is at its top: mines and thrones end at level 2 and get no upgrade button there.
const char* const kBuildUpLevel = R"(<BuildUpLevel>
  <row id="1" type="1" level="2" consume="1000" uplevel_time="300"/>
  <row id="2" type="2" level="1" consume="100" uplevel_time="3600"/>
  <row id="3" type="2" level="2" consume="300" uplevel_time="120"/>
  <row id="4" type="3" level="2" consume="500" uplevel_time="600"/>
  <row id="5" type="8" level="2" consume="50" uplevel_time="0"/>
  <row id="6" type="13" level="2" consume="100" uplevel_time="60"/>
  <row id="7" type="14" level="2" consume="100" uplevel_time="60"/>
  <row id="8" type="16" level="2" consume="100" uplevel_time="60"/>
  <row id="9" type="23" level="1" consume="700" uplevel_time="60"/>
  <row id="10" type="23" level="2" consume="800" uplevel_time="60"/>
</BuildUpLevel>)";
// The titles of the menu take their names from here. The plain ornament has no name in this table;
// SetUp gives it one through OrnamentData.
const char* const kBuildClientInfo = R"(<BuildClientInfo>
  <row type="1" name="Lobby" pic_name="lobby"/>
  <row type="2" name="Mine" pic_name="mine"/>
  <row type="3" name="Vault" pic_name="vault"/>
  <row type="8" name="Wall" pic_name="wall"/>
  <row type="13" name="Lab" pic_name="lab"/>
  <row type="14" name="Camp" pic_name="camp"/>
  <row type="16" name="Altar" pic_name="altar"/>
  <row type="23" name="Throne" pic_name="throne"/>
  <row type="100" name="Letter" pic_name="letter"/>
  <row type="101" name="Digit" pic_name="digit"/>
</BuildClientInfo>)";

// Gives twelve building kinds a unit record at levels 0 to 3, the same record at each level, 48
// rows in all. Level 0 is needed for a building still under construction, such as mine 21.
std::string buildingUnits() {
    const std::pair<int, int> kinds[] = {{1, 10301},  {2, 20101},   {3, 20201},   {8, 30101},
                                         {11, 20101}, {13, 20101},  {14, 20101},  {16, 20201},
                                         {23, 20101}, {100, 60201}, {101, 60201}, {102, 60201}};
    std::string rows = "<rows>\n";
    // Counts on across the kinds, so the row ids stay unique: the first kind gets 1 to 4, the
    // second 5 to 8.
    int id = 1;
    for (const auto& [kind, record] : kinds)
        for (int level = 0; level <= 3; ++level)
            rows += "  <row id=\"" + std::to_string(id++) + "\" type=\"" + std::to_string(kind) +
                    "\" level=\"" + std::to_string(level) + "\" ins_id=\"0\" unit_type_id=\"" +
                    std::to_string(record) + "\"/>\n";
    return rows + "</rows>\n";
}

// The research message: started now, soldier type 1 under research.
Bytes researchRunning(const tagDWORDTime& start) {
    // The start time fills bytes 8 to 11 and the soldier type follows at byte 12. Both offsets
    // belong to the message's layout and must move with it.
    NetWriter w("NET_SIS_send_privates_research_info", SoldierUpManager::kInfoBytes);
    w.u32At(8, start.value());
    w.i16At(12, 1);
    return w.bytes();
}

// The village of the menu: lobby 1 (level 1), vault 3 (level 1, full) and vault 61 under
// upgrade, mine 20 at its top level with an hour's gold, mine 21 under construction with an
// hour left, thrones 30 (level 1) and 31 (level 2), altar 40 while hero 101 is raised, lab 50
// while a soldier is researched, hero camp 60 under upgrade, ornaments 70 (letters), 71
// (digits) and 72 (plain), walls 80 to 82 in a row, workshops 90 to 92; animal 5 caught, plant
// 1 a tree on the map.
class BuildingMenuTest : public VillageEditTest {
protected:
    // The bundle is filled here and not in SetUp because the test framework runs SetUp after the
    // constructors, and the village entered there needs these tables and layouts. The base class
    // is already constructed, so the sandbox can be written to.
    BuildingMenuTest() {
        sandbox.bundle().write("data/config/table/BuildInfo.xml", kBuildInfo);
        sandbox.bundle().write("data/config/table/BuildUpLevel.xml", kBuildUpLevel);
        sandbox.bundle().write("data/config/BuildClientInfo.xml", kBuildClientInfo);
        sandbox.bundle().write("data/config/BuildingUnit.xml", buildingUnits());
        writeLayout("layout/common/centermenu.ccbi", menuLayout(true));
        writeLayout("layout/common/info.ccbi", "node CCNode {\n" + label(1) + sprite(2) + "}\n");
        // The map's tag over the chosen building: its name and, under it, its level.
        writeLayout("layout/common/mcdj.ccbi",
                    "node CCNode {\n" + label(1) + "  node CCLabelBMFont { integer tag " +
                        std::to_string(kTagLevelTag) +
                        " fntFile fntFile \"fonts/box.fnt\" text string \"\" }\n}\n");
        writeLayout("layout/common/collect.ccbi",
                    "node CCNode {\n" + label(1) + sprite(2) + label(3) + "}\n");
        writeLayout("layout/common/upgrade.ccbi",
                    "node CCNode {\n" + label(1) + sprite(2) + sprite(3) + label(4) + "}\n");
        writeLayout("layout/common/cancel.ccbi", "node CCNode { }");
        writeLayout("layout/common/finishnow.ccbi",
                    "node CCNode {\n" + label(1) + label(2) + "}\n");
        // The box body is 60 x 40 inside a 100 x 100 layer, which leaves room around it for a
        // touch outside.
        writeLayout(CancelUpgradeMsgbox::kLayout, R"(node CancelUpgradeMsgbox {
  size contentSize 100 100 1
  node CCLayerColor { integer tag 9999 size contentSize 60 40 0 position position 18 12 0 }
})");
        writeLayout(BuildPicture::kLayout, R"(node BuildPicture {
  node CCSprite root mPicture { }
  node CCLabelTTF root mText { fontName fontName "DejaVu Sans" scaledFloat fontSize 8 0 text string "" }
  node CCLabelTTF root mNew { fontName fontName "DejaVu Sans" scaledFloat fontSize 8 0 text string "new" }
})");
        // Both boxes share one body and one class. The shortage box below differs in its class
        // name, which is how the tests tell which of them was opened.
        for (const char* box : {"ljwc", "klbz"})
            writeLayout(std::string("layout/interface/") + box + ".ccbi",
                        finishNowLayout("FinishNowLayer"));
        writeLayout("layout/interface/klbz_01.ccbi", finishNowLayout("cooly_not_enough"));
        for (const char* frame :
             {"layout/layoutpic/c_btn_xinbaise1.png", "layout/layoutpic/c_btn_xinlanse1.png"}) {
            const std::string path = std::string("data/") + frame;
            sandbox.bundle().write(path, "");  // its folder
            // 8 x 8 pixels of four bytes, all 255, make an opaque white square. It replaces the
            // empty file written just above.
            RgbaImage(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255))
                .writePng(sandbox.bundle().file(path));
        }
        sandbox.bundle().write("data/fonts/box.fnt", buildingMenuBitmapFont());
        // Needs no empty file first: writing the font has already made the folder. The buffer is 4
        // x 8 x 4 = 128 bytes.
        RgbaImage(4, 8, std::vector<uint8_t>(4 * 8 * 4, 255))
            .writePng(sandbox.bundle().file("data/fonts/box.png"));
    }

    // Sets up records first, enters the village with them, and then delivers the messages for
    // research and plants. The menu is fetched last because it belongs to the village that
    // enterVillage makes.
    void SetUp() override {
        VillageEditTest::SetUp();
        s_building_info lobby = at(1, PlayerState::kLobby, 1, 20, 20);
        lobby.meat = 500;
        s_building_info vault = at(3, PlayerState::kGoldStorage, 1, 24, 20);
        vault.gold = 1000;
        s_building_info mine = at(20, PlayerState::kGoldMine, 2, 18, 24);
        mine.harvestTime = tagDWORDTime(2013, 5, 10, 11, 0, 0);
        // Level 0 with a running upgrade is a building under construction. Its start is now, so
        // the whole 3,600 s of the level 1 row are left.
        s_building_info building = at(21, PlayerState::kGoldMine, 0, 18, 26);
        building.upgradeStart = localNow;
        s_building_info upgrading = at(61, PlayerState::kGoldStorage, 1, 34, 20);
        upgrading.upgradeStart = localNow;
        // A camp under upgrade keeps its function button while a vault under upgrade has none, so
        // the village holds one of each.
        s_building_info camp = at(60, kHeroCamp, 1, 32, 26);
        camp.upgradeStart = localNow;
        s_building_info digits = at(71, kDigitOrnament, 1, 17, 16);
        s_building_info plain = at(72, kPlainOrnamentKind, 1, 18, 16);
        // The running upgrade of this hero is what takes the upgrade button from altar 40.
        tagHero raised = tagHero::make(kHeroType);
        raised.upgradeTime = localNow;
        tagAnimal caught = animal(5, 1, 0, -1, tagDWORDTime());
        // Marks the animal as caught; selecting it must then bring up no buttons.
        caught.empty = 1;
        // The name is filed under the unit id of the ornament's kind, not under building 72, so it
        // holds for all ornaments of that unit.
        OrnamentData::instance()->setClientRow(
            {CombatUnitData::instance()->buildingUnitId(kPlainOrnamentKind, 0, 0), "Statue"});
        enterVillage(
            {lobby, vault, mine, building, at(30, kThrone, 1, 26, 24), at(31, kThrone, 2, 28, 24),
             at(40, PlayerState::kAltar, 1, 30, 20), at(50, kLab, 1, 30, 24), camp, upgrading,
             at(70, kOrnamentKind, 1, 16, 16), digits, plain, at(80, kWallKind, 1, 12, 12),
             at(81, kWallKind, 1, 12, 13), at(82, kWallKind, 1, 12, 14),
             at(90, PlayerState::kWorkshop, 1, 10, 20), at(91, PlayerState::kWorkshop, 1, 10, 22),
             at(92, PlayerState::kWorkshop, 1, 10, 24)},
            {raised}, {caught});
        // Lab 50 loses its upgrade button through the research message, and plant 1 exists only
        // once the plant list has been delivered.
        deliver({researchRunning(localNow), plantList({plant(1, 1, cellIndex(36, 30))})});
        menu = village->buildingMenu();
        ASSERT_NE(menu, nullptr);
    }

    // The ornament names and the box opener sit in singletons that outlive a test. The opener may
    // also hold a reference to a local variable of the test body, so it must not stay behind for
    // the next test.
    void TearDown() override {
        OrnamentData::instance()->clear();
        ExchangeWaiter::instance()->setBoxOpener(nullptr);
        VillageEditTest::TearDown();
    }

    // Posts the selection without a touch on the map. The kind here is the sort of object, not a
    // building type: 1 is a building, 2 an animal, 3 a plant and 4 a chest. Ids are separate for
    // each sort, so (1, 1) is the lobby and (1, 3) the tree.
    void select(int32_t id, int32_t kind) {
        GameEventBus::instance()->post(MapObjectSelectedEvent(id, 1, kind));
    }

    // The buttons in the menu, in the order they were laid out.
    Buttons shown() const {
        // Goes through the panel's children and keeps those that are one of the menu's buttons;
        // other nodes are passed over. The result follows the children's order, so a comparison
        // with a list also checks the order of the buttons. A panel without a child list gives an
        // empty result.
        Buttons buttons;
        CCArray* children = menu->buttonPanel()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            for (int b = 0; b < B::kButtonCount; ++b)
                if (children->objectAtIndex(i) == menu->button(static_cast<B::Button>(b)))
                    buttons.push_back(static_cast<B::Button>(b));
        return buttons;
    }

    std::string text(B::Button which, int tag) const {
        CCNode* content = menu->button(which)->getChildByTag(B::kContentTag);
        auto* part = content ? dynamic_cast<CCLabelTTF*>(content->getChildByTag(tag)) : nullptr;
        return part ? part->getString() : "<none>";
    }

    // The button must already have its content with a label under the tag, so select an object
    // that shows this button first.
    ccColor3B colour(B::Button which, int tag) const {
        CCNode* content = menu->button(which)->getChildByTag(B::kContentTag);
        auto* part = dynamic_cast<CCLabelTTF*>(content->getChildByTag(tag));
        return part->getColor();
    }

    // The title, "" when hidden.
    std::string title() const {
        // A hidden title and a visible empty one both read as "", so the tests cannot tell them
        // apart here.
        return menu->title()->isVisible() ? menu->title()->getString() : "";
    }

    // Fires the button's action directly instead of sending a touch to its position. A test can
    // therefore press right after selecting, while the button is still below its place.
    void press(B::Button which) {
        menu->button(which)->sendActionsForControlEvents(CCControlEventTouchUpInside);
    }

    // Set at the end of SetUp and owned by the village, so it must not be used after the village
    // is gone.
    BuildingMenuLayer* menu = nullptr;
};

// The record of mine 21 says level 0, yet both the title and the tag must say level 1. The second
// tap on the same cell closes the menu and empties it.
TEST_F(BuildingMenuTest,
       ATappedBuildingUnderConstructionOffersOnlyToFinishItAndNamesTheLevelBuilt) {
    EXPECT_FALSE(menu->isVisible());
    tapCell({18, 26});
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->currentBuilding(), 21);
    EXPECT_EQ(shown(), Buttons{B::kFinishNow});
    EXPECT_EQ(text(B::kFinishNow, B::kTextTag), "52") << "3,600 s left";
    EXPECT_EQ(title(), "Mine(Level 1)");
    // The map's tag over it names the same level: the one being built.
    frames->step();
    // Looked up after a frame has run, since the tag over the building is brought up to date by
    // the frame and not by the tap.
    CCNode* tag = village->tipsManager()->infoPanel();
    ASSERT_NE(tag, nullptr);
    auto* level = dynamic_cast<CCLabelBMFont*>(tag->getChildByTag(kTagLevelTag));
    ASSERT_NE(level, nullptr);
    EXPECT_STREQ(level->getString(), "Level 1");
    tapCell({18, 26});
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(shown().empty());
}

TEST_F(BuildingMenuTest, EachObjectShowsTheButtonsOfItsTypeAndState) {
    struct Case {
        int32_t id;
        int32_t kind;
        const char* title;
        Buttons buttons;
    };
    // Each row is chosen for one reason that adds or removes a button. The lobby has a row for
    // level 2 and can be upgraded; mine 20 has none for level 3 and cannot. The throne's title
    // runs one behind its record: level 2 is titled "Level 1", and level 1 has no title. Letters
    // and digits can be changed, while the plain ornament can only be sold and is titled without a
    // level.
    const Case cases[] = {
        {30, 1, "", {B::kRebuild}},  // a throne of level 1 is rebuilt, untitled
        {31, 1, "Throne(Level 1)", {B::kInfo, B::kResourceLottery, B::kDiceLottery, B::kFunction}},
        {20, 1, "Mine(Level 2)", {B::kInfo, B::kFunction}},  // the top level
        {1, 1, "Lobby(Level 1)", {B::kInfo, B::kUpgrade}},
        {40, 1, "Altar(Level 1)", {B::kInfo, B::kFunction}},  // a hero is being raised
        {50, 1, "Lab(Level 1)", {B::kInfo, B::kFunction}},    // a soldier is researched
        {60, 1, "Camp(Level 1)", {B::kInfo, B::kCancel, B::kFinishNow, B::kFunction}},
        {61, 1, "Vault(Level 1)", {B::kInfo, B::kCancel, B::kFinishNow}},
        {70, 1, "Letter(Level 1)", {B::kOrnamentSell, B::kOrnamentChange}},
        {71, 1, "Digit(Level 1)", {B::kOrnamentSell, B::kOrnamentChange}},
        {72, 1, "Statue", {B::kOrnamentSell}},
        {5, 2, "", {}},   // a caught animal
        {77, 1, "", {}},  // no such building
        {1, 3, "plant_tree", {B::kDestroy}},
    };
    // The cases share one menu, so each selection must also clear what the one before it left. The
    // empty rows follow filled ones and would fail if old buttons or titles stayed.
    for (const Case& c : cases) {
        select(c.id, c.kind);
        EXPECT_EQ(shown(), c.buttons) << c.id;
        EXPECT_EQ(title(), c.title) << c.id;
    }
    // The price is that of the row for level 2 (800), not that of level 1 (700).
    select(30, 1);
    EXPECT_EQ(text(B::kRebuild, B::kTextTag), "800") << "what the rebuild from level 1 takes";
    select(1, 1);
    EXPECT_EQ(text(B::kUpgrade, B::kTextTag), "1000");
    select(20, 1);
    EXPECT_EQ(menu->functionKind(), B::kHarvestGold);
}

// Two buttons take the two inner anchors and four take all of them. Three ignore the anchors and
// stand around the container's middle, 110 apart: 48 - 110 = -62, 48 and 48 + 110 = 158, at its
// middle height 32.
TEST_F(BuildingMenuTest, ButtonsRiseTheirHeightOntoTheirPlaces) {
    struct Case {
        int32_t id;
        std::vector<CCPoint> ends;
    };
    // The container is 96 x 64: its middle is (48, 32).
    const Case cases[] = {
        {20, {kRoots[1], kRoots[2]}},
        {61, {{-62, 32}, {48, 32}, {158, 32}}},
        {31, {kRoots[0], kRoots[1], kRoots[2], kRoots[3]}},
    };
    for (const Case& c : cases) {
        select(c.id, 1);
        const Buttons buttons = shown();
        ASSERT_EQ(buttons.size(), c.ends.size()) << c.id;
        for (size_t i = 0; i < buttons.size(); ++i) {
            CCControlButton* button = menu->button(buttons[i]);
            // A button starts exactly its own height below its place, with its x already final, so
            // the movement is purely vertical.
            const float h = button->getContentSize().height;
            EXPECT_FLOAT_EQ(h, B::kButtonHeight);
            EXPECT_FLOAT_EQ(button->getPositionX(), c.ends[i].x) << c.id << " " << i;
            EXPECT_FLOAT_EQ(button->getPositionY(), c.ends[i].y - h) << c.id << " " << i;
        }
        // An action spends its first frame on starting and moves nothing. The second frame of 0.1
        // s brings the buttons half way and the third to the end, so the rise takes 0.2 s.
        frames->stepBy(0.1f);  // the actions' first frame
        frames->stepBy(0.1f);
        for (size_t i = 0; i < buttons.size(); ++i)
            EXPECT_FLOAT_EQ(menu->button(buttons[i])->getPositionY(),
                            c.ends[i].y - B::kButtonHeight / 2)
                << "half way after 0.1 s";
        frames->stepBy(0.1f);
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_FLOAT_EQ(menu->button(buttons[i])->getPositionX(), c.ends[i].x);
            EXPECT_FLOAT_EQ(menu->button(buttons[i])->getPositionY(), c.ends[i].y);
        }
    }
}

TEST_F(BuildingMenuTest, TheFrameShowsAFullStorageAndAnUnaffordableCost) {
    // Vault 61 shares the cap with vault 3, which is already full, so filling it brings the total
    // to the cap. The total is kept apart from the records and does not follow this change until
    // recomputeGold runs.
    state->findBuilding(61)->gold = 1000;
    resources->recomputeGold();
    ASSERT_EQ(resources->gold(), resources->goldCap()) << "both vaults are full";
    select(20, 1);
    // Selecting lays the buttons out; the full marker and the colour of the cost are checked after
    // a frame, which is what refreshes them.
    frames->step();
    CCNode* marker = menu->button(B::kFunction)
                         ->getChildByTag(B::kContentTag)
                         ->getChildByTag(B::kStorageFullTag);
    EXPECT_TRUE(menu->button(B::kFunction)->isEnabled());
    EXPECT_TRUE(marker->isVisible()) << "gold at capacity with a harvest due";

    state->findBuilding(61)->gold = 0;
    resources->recomputeGold();
    ASSERT_EQ(resources->gold(), 1000) << "the lobby's next level costs 1,000";
    select(1, 1);
    frames->step();
    // Red is 255 in both colours, so it is the green part that tells them apart: 255 for white, 0
    // for red.
    const ccColor3B white{255, 255, 255}, red{255, 0, 0};
    EXPECT_EQ(colour(B::kUpgrade, B::kTextTag).r, white.r);
    EXPECT_EQ(colour(B::kUpgrade, B::kTextTag).g, white.g);
    ResourceChanges taken;
    // Takes the gold from 1,000 to 999, one short of the cost. Exactly 1,000 still counts as
    // enough.
    ASSERT_TRUE(resources->spend(ResourceMgr::kGold, 1, taken));
    frames->step();
    EXPECT_EQ(colour(B::kUpgrade, B::kTextTag).r, red.r);
    EXPECT_EQ(colour(B::kUpgrade, B::kTextTag).g, red.g) << "the frame gold dropped below";
}

TEST_F(BuildingMenuTest, TheFinishNowButtonOpensItsBoxAndAPaidAnswerFinishesTheJob) {
    select(21, 1);
    press(B::kFinishNow);
    auto* box = dynamic_cast<FinishNowLayer*>(findPopup("FinishNowLayer", village));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->cost(), 52);
    EXPECT_EQ(box->jobKind(), 1);
    EXPECT_EQ(box->objectId(), 21);
    EXPECT_EQ(box->getZOrder(), 100);
    // The box is closed before the answer is posted by hand, so what follows is the work of the
    // event and not of the box.
    box->close();

    mark();
    GameEventBus::instance()->post(FinishNowResultEvent(21, 1, 1));
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    // The fields start with the building and -1 as an unsigned number, and carry the cost of 52.
    // The same 52 is taken from the 100 diamonds, which leaves 48.
    EXPECT_EQ(fields(requests[0]), std::make_pair(hashName("NET_SIC_building_up_level_end"),
                                                  std::vector<uint32_t>{21, 0xFFFFFFFFu, 52, 1}));
    EXPECT_EQ(state->findBuilding(21)->level, 1);
    EXPECT_EQ(state->record().diamonds(), 48);
    EXPECT_EQ(shown(), (Buttons{B::kInfo, B::kUpgrade, B::kFunction})) << "laid out anew";
}

// With three workshops the request opens the shortage box, with four the ordinary one. The event
// takes the job's kind first and then the building, the reverse of the order in
// FinishNowResultEvent.
TEST_F(BuildingMenuTest, AJobWaitingForAWorkerOffersTheBoxByTheWorkshopCount) {
    GameEventBus* bus = GameEventBus::instance();
    bus->post(FinishNowRequestEvent(1, 21));
    auto* shortage = dynamic_cast<cooly_not_enough*>(findPopup("cooly_not_enough", village));
    ASSERT_NE(shortage, nullptr) << "three workshops: another can be bought";
    EXPECT_EQ(shortage->cost(), 52);
    // Closed so that the next lookup can prove no second shortage box was opened.
    shortage->close();

    // Only the record is added, without a unit on the map, so the choice of box has to depend on
    // the player state.
    state->buildings()[93] = building(93, PlayerState::kWorkshop, 1);
    bus->post(FinishNowRequestEvent(1, 21));
    EXPECT_EQ(findPopup("cooly_not_enough", village), nullptr);
    auto* plainBox = dynamic_cast<FinishNowLayer*>(findPopup("FinishNowLayer", village));
    ASSERT_NE(plainBox, nullptr) << "four workshops: the klbz box";
    EXPECT_EQ(plainBox->jobKind(), 1);
}

// The upgrade must survive four things: the box's cancel button, an answer with another box's tag,
// a touch outside, and an answer with the right tag once the box is gone. Only then does the OK
// end it.
TEST_F(BuildingMenuTest, OnlyTheOKOfTheMenusOwnCancelBoxCancelsTheUpgrade) {
    select(61, 1);
    press(B::kCancel);
    auto* box = dynamic_cast<CancelUpgradeMsgbox*>(village->getChildByTag(1000));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getZOrder(), 0);
    EXPECT_TRUE(box->isVisible());
    box->onClickedCancel(nullptr, CCControlEventTouchUpInside);
    EXPECT_TRUE(state->findBuilding(61)->upgrading());
    EXPECT_EQ(village->getChildByTag(1000), nullptr);

    GameEventBus* bus = GameEventBus::instance();
    press(B::kCancel);
    // Looked up again after each press, because closing removed the former box and its pointer
    // must not be used.
    box = dynamic_cast<CancelUpgradeMsgbox*>(village->getChildByTag(1000));
    ASSERT_NE(box, nullptr);
    // The first number is the answer, 1 for OK, and the second the tag of the box. The menu's own
    // box has tag 1000, so 999 must be ignored even while that box is open.
    bus->post(CancelUpgradeResultEvent(1, 999));  // another box's answer
    EXPECT_TRUE(state->findBuilding(61)->upgrading());
    box->onTouchOutside();
    bus->post(CancelUpgradeResultEvent(1, 1000));  // a stray answer after the box went
    EXPECT_TRUE(state->findBuilding(61)->upgrading());

    press(B::kCancel);
    box = dynamic_cast<CancelUpgradeMsgbox*>(village->getChildByTag(1000));
    ASSERT_NE(box, nullptr);
    mark();
    box->onClickedOK(nullptr, CCControlEventTouchUpInside);
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(fields(requests[0]).first, hashName("NET_SIC_building_up_level_cancel"));
    EXPECT_FALSE(state->findBuilding(61)->upgrading());
    EXPECT_EQ(shown(), (Buttons{B::kInfo, B::kUpgrade})) << "laid out anew";
}

// A count of 0 shows the new mark, a higher count shows "X" and the number, and a type without an
// entry shows neither. The unknown type comes last, after "X3" was visible, so it also proves that
// the old text is hidden.
TEST_F(BuildingMenuTest, ABuildingPictureShowsTheNewMarkOrItsCount) {
    auto* tile = dynamic_cast<BuildPicture*>(readWithLoaders(
        {{"BuildPicture", BuildPictureLoader::loader()}}, BuildPicture::kLayout, nullptr, 0));
    ASSERT_NE(tile, nullptr);
    tile->setBuilding(PlayerState::kGoldMine, 0);
    EXPECT_TRUE(tile->newMark()->isVisible());
    EXPECT_FALSE(tile->text()->isVisible());
    tile->setBuilding(PlayerState::kGoldMine, 3);
    EXPECT_FALSE(tile->newMark()->isVisible());
    EXPECT_TRUE(tile->text()->isVisible());
    EXPECT_STREQ(tile->text()->getString(), "X3");
    tile->setBuilding(999, 3);
    EXPECT_FALSE(tile->newMark()->isVisible());
    EXPECT_FALSE(tile->text()->isVisible()) << "a type without entry";
}

// Runs the same press twice: with gold the request goes out at once, without gold the action is
// held by the exchange waiter.
TEST_F(BuildingMenuTest, ClearingATreeSendsAWorkerOrKeepsTheClearingBehindTheExchangeBox) {
    select(1, 3);
    mark();
    press(B::kDestroy);
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(fields(requests[0]).first, hashName("NET_SIC_gather_plant"));
    EXPECT_EQ(events.named("ItemBusy"), Lines{"ItemBusy 1 1"});
    EXPECT_TRUE(shown().empty()) << "a worker is on it";
    EXPECT_EQ(title(), "");

    // Short of gold: the exchange box keeps the clearing.
    plants->find(1)->worker = -1;
    plants->find(1)->gatherStart = tagDWORDTime();
    // Vault 3 holds the village's gold, so emptying it and recomputing leaves too little for the
    // clearing.
    state->findBuilding(3)->gold = 0;
    resources->recomputeGold();
    ExchangeRequest asked;
    // Stands in for the real box and only records the request. It refers to a local of this test,
    // which is why TearDown takes it out again.
    ExchangeWaiter::instance()->setBoxOpener([&asked](const ExchangeRequest& r) { asked = r; });
    select(1, 3);
    press(B::kDestroy);
    EXPECT_EQ(asked.titleKey, "notice");
    EXPECT_TRUE(ExchangeWaiter::instance()->holdsAction());
}

TEST_F(BuildingMenuTest, ARowIsSelectedThenTurnedWithItsWalls) {
    // Tapped on the map rather than chosen with select(), since the row is then picked in the
    // world itself and not just in the menu.
    tapCell({12, 12});
    ASSERT_EQ(menu->currentBuilding(), 80);
    EXPECT_EQ(shown(), (Buttons{B::kInfo, B::kUpgrade, B::kSelectRow}));
    press(B::kSelectRow);
    EXPECT_TRUE(village->world().has_selected_wall_run());
    EXPECT_EQ(shown(), Buttons{B::kRotate});
    const size_t walls = village->sceneView()->group().size();
    EXPECT_EQ(walls, 2u) << "the two walls in line with the selected one";
    press(B::kRotate);
    EXPECT_TRUE(village->world().wall_run_turned());
    EXPECT_EQ(village->sceneView()->group().size(), walls) << "selected again after the turn";
}

// The information of a lobby of a paged level (4 to 9) opens that level's page in place of the
// lobby's panel; a second press finds the pages open and turns them back to the level.
TEST_F(BuildingMenuTest, TheInformationOfALevelSixLobbyOpensItsPageOnce) {
    writeLayout("layout/interface/hallupgrade.ccbi", lobby_pages::layout());
    // The lobby's panel gets a layout as well, so its absence below comes from the menu's choice
    // and not from a missing file.
    writeLayout("layout/interface/dt.ccbi", "node LobbyInfoLayer { size contentSize 100 100 1 }");
    state->findBuilding(1)->level = 6;
    select(1, 1);
    press(B::kInfo);
    auto* pages =
        dynamic_cast<LobbyUpgradeSuccessLayer*>(findPopup("LobbyUpgradeSuccessLayer", village));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->level(), 6);
    EXPECT_EQ(findPopup("LobbyInfoLayer", village), nullptr);
    // Turns to the page before, so the second press has something to turn back.
    pages->onBefore(nullptr, 0);
    select(1, 1);
    press(B::kInfo);
    EXPECT_EQ(findPopup("LobbyUpgradeSuccessLayer", village), pages) << "reused";
    EXPECT_EQ(pages->level(), 6);
    // Counts the pages among all children of their parent, since a lookup that returns one popup
    // would not reveal a second.
    int open = 0;
    for (CCObject* child : *pages->getParent()->getChildren())
        open += dynamic_cast<LobbyUpgradeSuccessLayer*>(child) != nullptr;
    EXPECT_EQ(open, 1);
}

// The buttons open the popups of their type filled for the object; a popup whose layout the
// pack lacks opens nothing. A free chest opens at once, a paid one is only offered.
TEST_F(BuildingMenuTest, ButtonsOpenTheirPopupsFilledForTheObject) {
    writeLayout("layout/interface/dt.ccbi",
                panel_layouts::panelLayout("LobbyInfoLayer",
                                           {"mTitle", "mIcon", "mGold", "mGoldBG", "mHP", "mHPBG",
                                            "mDesc", "mMeatBar", "mMeatIcon"},
                                           "mOnClickedClose", ""));
    writeLayout("layout/interface/sbsx_01.ccbi",
                "node SoldierUpgradeLayer { size contentSize 100 100 1 }");
    writeLayout(GambleLayer::kLayout, lottery_layouts::hero());
    writeLayout(OpenTreasureLayer::kLayout, lottery_layouts::kChestOffer);
    select(1, 1);
    press(B::kInfo);
    auto* panel = dynamic_cast<LobbyInfoLayer*>(findPopup("LobbyInfoLayer", village));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->buildingId(), 1);
    EXPECT_TRUE(panel->isVisible()) << "filled for the lobby";
    select(1, 1);
    press(B::kUpgrade);  // the pack has no lobby upgrade panel
    EXPECT_EQ(findPopup("LobbyUpgradeLayer", village), nullptr);
    select(50, 1);
    press(B::kFunction);
    auto* research = dynamic_cast<SoldierUpgradeLayer*>(findPopup("SoldierUpgradeLayer", village));
    ASSERT_NE(research, nullptr);
    EXPECT_EQ(research->labId(), 50);
    select(31, 1);
    press(B::kFunction);
    auto* lottery = dynamic_cast<GambleLayer*>(findPopup("GambleLayer", village));
    ASSERT_NE(lottery, nullptr);
    EXPECT_EQ(lottery->getOpacity(), GambleLayer::kDim) << "opened and shown";

    // Two kinds of chest with opposite results: kind 1 is only offered, kind 0 goes straight into
    // opening(). Ids come from addChest, so they are kept for the selections below.
    const int32_t silver = treasures->addChest(1);
    const int32_t free = treasures->addChest(0);
    select(silver, 4);
    auto* offer = dynamic_cast<OpenTreasureLayer*>(findPopup("OpenTreasureLayer", village));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->treasureId(), silver);
    EXPECT_EQ(state->record().diamonds(), 100) << "nothing paid before the offer's OK";
    EXPECT_TRUE(treasures->opening().empty());
    select(free, 4);
    EXPECT_EQ(treasures->opening(), std::vector<int32_t>{free});
    EXPECT_TRUE(shown().empty());
    select(99, 4);  // no such chest: logged
    EXPECT_EQ(treasures->opening(), std::vector<int32_t>{free});
}

// The broken layout gets a path of its own, so the menu already read by SetUp is not affected. It
// lacks only mRoot2, which must be enough to stop the reading.
TEST_F(BuildingMenuTest, AMenuLayoutWithoutAnAnchorTraps) {
    writeLayout("layout/common/broken.ccbi", menuLayout(false));
    EXPECT_TRAPS(readWithLoaders({{"BuildingMenuLayer", BuildingMenuLayerLoader::loader()}},
                                 "layout/common/broken.ccbi", nullptr, 0));
}

}  // namespace
