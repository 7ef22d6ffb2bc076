/*
 * Checks the soldier panels of the lab, the camps and the barracks by building a small village in
 * a sandbox and reading what the opened popups show. Free functions generate layouts, tables and a
 * font from simple formulas, so an expected label or bar can be worked out by hand. The fixture
 * writes these texts in its constructor; SetUp() then loads the tables and delivers the village
 * and its research. Tests change gold, time or levels, fire control events directly, and compare
 * labels, bars, visibility and sent bytes. Some tables count soldier types from 1, while the tests
 * and panels count from 0.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCArray.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "game/buildings/BarrackInfoLayer.h"
#include "game/buildings/BarrackInfoSoldierBtn.h"
#include "game/buildings/SoldierCampInfoLayer.h"
#include "game/buildings/SoldierHead.h"
#include "game/buildings/SoldierInfoLayer.h"
#include "game/buildings/SoldierUpBtn.h"
#include "game/buildings/SoldierUpInfoLayer.h"
#include "game/buildings/SoldierUpgradeLayer.h"
#include "game/buildings/installBuildingScreens.h"
#include "game/buildings/openBuildingPanels.h"
#include "game/data/InstructionSystem.h"
#include "game/data/SoldierData.h"
#include "game/data/UpgradeSoldierData.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/ui/CoverButton.h"
#include "game/ui/FinishNowLayer.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/openPopup.h"
#include "tests/game/buildings/BuildingScreensTest.h"
#include "tests/support/RgbaImage.h"

namespace {

using Lines = std::vector<std::string>;

// The building type of the lab: it must match the type="13" rows that the building tables below
// write, or the lab of the village has no name, unit or hit points.
constexpr int16_t kSoldierPanelsLab = 13;
// The lab's building id. Research requests carry it as their first field, so the tests compare
// sent bytes against it.
constexpr int32_t kLabId = 30;
// Every research level of every type takes this long and costs 100 gold a level.
constexpr int32_t kResearchSeconds = 86400;

// The label starts with an empty text, so any text a test reads from it was put there by the
// panel.
const char* const kFont = "fntFile fntFile \"fonts/box.fnt\" text string \"\"";

// The word "root" in the layout text binds the node to a member of the layout's root object by the
// given name, so the name has to match what that class looks up.
std::string bmfont(const std::string& name) {
    return " node CCLabelBMFont root " + name + " { " + kFont + " }\n";
}
std::string ttf(const std::string& name) {
    return " node CCLabelTTF root " + name +
           " { fontName fontName \"DejaVu Sans\" scaledFloat fontSize 8 0 text string \"\" }\n";
}
std::string plain(const std::string& name) {
    return " node CCNode root " + name + " { size contentSize 50 4 0 }\n";
}
// A control button calling the handler of the layout's root on a tap.
std::string handler(int tag, const std::string& name) {
    // The tag is how press() finds the button among the popup's children, so tags must differ
    // within one layout. The 32 is cocos2d's touch-up-inside event, the one press() and tap()
    // send.
    return " node CCControlButton { integer tag " + std::to_string(tag) +
           " size preferedSize 4 4 0 controlCallback ccControl \"" + name + "\" 1 32 }\n";
}
// A cover button around a bound control, its cover holding the given nodes.
std::string coverButton(const std::string& control, const std::string& callback,
                        const std::string& cover, const std::string& binding = "") {
    // Tag 1000 marks the control and tag 2000 the cover. An empty callback leaves the
    // controlCallback property out altogether, and the binding can name the outer CoverButton
    // while the control text names the inner button: detailLayout() binds the first as mLaunch,
    // campUpgradeLayout() the second as mBtn.
    return " node CoverButton " + binding + " {\n  node CCControlButton " + control +
           " { integer tag 1000 size preferedSize 10 10 0 spriteFrame backgroundSpriteFrame|1 \"\" "
           "\"layout/layoutpic/c_btn_xinbaise1.png\"" +
           (callback.empty() ? "" : " controlCallback ccControl \"" + callback + "\" 1 32") +
           " }\n  node CCNode { integer tag 2000\n" + cover + " }\n }\n";
}

// Slot holders and pad icons are named from 1 to 6 here, while the tests ask the panel for slot(0)
// to slot(5).
std::string researchPanelLayout() {
    std::string nodes;
    for (int i = 1; i <= 6; ++i)
        nodes += plain("mSBRoot" + std::to_string(i)) + " node CCSprite root mPadIcon" +
                 std::to_string(i) +
                 " { spriteFrame displayFrame \"\" \"layout/layoutpic/c_btn_xinbaise1.png\" }\n";
    return "node SoldierUpgradeLayer {\n size contentSize 100 100 1\n" + nodes + plain("mImmePad") +
           " node CCControlButton root mImmeBtn { size preferedSize 4 4 0 controlCallback "
           "ccControl \"onClickedImme\" 1 32 }\n" +
           plain("mSelNotice") + bmfont("mLeftTime") + bmfont("mCostDiam") + ttf("mBefore") +
           ttf("mAfter") + handler(1, "onClickedClose") + "}\n";
}

// mCost sits inside mCostPad, so hiding the pad hides the cost with it; the tests read the pad's
// visibility for that reason. The control and the cover use the tags 1000 and 2000, as in
// coverButton().
std::string slotLayout() {
    return "node SoldierUpBtn {\n"
           "  node CCControlButton { integer tag 1000 size preferedSize 10 10 0 "
           "spriteFrame backgroundSpriteFrame|1 \"\" \"layout/layoutpic/c_btn_xinbaise1.png\" "
           "controlCallback ccControl \"onClickedThis\" 1 32 }\n"
           "  node CCNode { integer tag 2000\n"
           "   node CCSprite root mIcon { spriteFrame displayFrame \"\" "
           "\"layout/layoutpic/c_btn_xinbaise1.png\" }\n" +
           bmfont("mLevel") + "   node CCNode root mCostPad {\n" + bmfont("mCost") + "   }\n" +
           ttf("mNotice") + "  }\n}\n";
}

// mCostTime is written out by hand with the text "layout" instead of through bmfont(). A fill that
// leaves the label alone can then be told from one that sets it to an empty text.
std::string detailLayout() {
    std::string nodes = " node CCSprite root mIcon { }\n" +
                        coverButton("", "", "", "root mLaunch") + bmfont("mTitle") +
                        " node CCLabelBMFont root mCostTime { fntFile fntFile \"fonts/box.fnt\" "
                        "text string \"layout\" }\n";
    for (const char* name : {"mCost", "mGold", "mHP", "mPrice"}) nodes += bmfont(name);
    for (const char* name : {"mGoldBG", "mHPBG", "mPriceRoot"}) nodes += plain(name);
    for (const char* name : {"mTT", "mDT", "mWT", "mTTime", "mSpeed"}) nodes += ttf(name);
    // The three tags are what the tests press: 2 closes and 3 starts the research.
    return "node SoldierUpInfoLayer {\n size contentSize 100 100 1\n" + nodes +
           handler(1, "mOnClickedHome") + handler(2, "mOnClickedClose") +
           handler(3, "mOnClickedUpgrade") + "}\n";
}

std::string infoLayout() {
    std::string nodes = " node CCSprite root mIcon { }\n";
    for (const char* name : {"mTitle", "mGold", "mHP", "mPrice"}) nodes += bmfont(name);
    for (const char* name : {"mGoldBG", "mHPBG", "mPriceRoot"}) nodes += plain(name);
    for (const char* name : {"mTT", "mDT", "mWT", "mTTime", "mSpeed", "mDesc"}) nodes += ttf(name);
    return "node SoldierInfoLayer {\n size contentSize 100 100 1\n" + nodes +
           handler(1, "mOnClickedClose") + "}\n";
}

// The heads' holders count from 0 here, mHeadRoot0 to mHeadRoot5, unlike the holders of the
// research panel, which count from 1. The panel adds the heads themselves, so the holders start
// empty.
std::string campInfoLayout() {
    std::string nodes = " node CCSprite root mIcon { }\n" + ttf("mDesc");
    for (const char* name : {"mTitle", "mGold", "mHP"}) nodes += bmfont(name);
    for (const char* name : {"mGoldBG", "mHPBG"}) nodes += plain(name);
    for (int i = 0; i < 6; ++i) nodes += plain("mHeadRoot" + std::to_string(i));
    return "node SoldierCampInfoLayer {\n size contentSize 100 100 1\n" + nodes +
           handler(1, "onClickedClose") + "}\n";
}

// mBtn names the control inside the cover button, so the panel's upgradeButton() is asked directly
// for its grey scale, without the getControl() step that grey() takes.
std::string campUpgradeLayout() {
    std::string nodes = " node CCSprite root mIcon { }\n node CCSprite root mCostType { }\n" +
                        coverButton("root mBtn", "", "");
    for (const char* name : {"mTitle", "mCostTime", "mGold", "mHP", "mCost", "mLobbyLevel"})
        nodes += bmfont(name);
    for (const char* name : {"mGoldBG", "mHPBG"}) nodes += plain(name);
    return "node SoldierCampUpgradeLayer {\n size contentSize 100 100 1\n" + nodes +
           handler(1, "mOnClickedClose") + handler(2, "mOnClickedUpgrade") + "}\n";
}

// There is no label for hit points in this layout: the barracks panel shows them in mGold, which
// is why a test expects "400/400" there for a barracks of level 4.
std::string barrackInfoLayout() {
    std::string nodes = " node CCSprite root mIcon { }\n" + ttf("mDesc") + bmfont("mTitle") +
                        bmfont("mGold") + plain("mGoldBG");
    for (int i = 0; i < 6; ++i) nodes += plain("mHeadRoot" + std::to_string(i));
    return "node BarrackInfoLayer {\n size contentSize 100 100 1\n" + nodes +
           handler(1, "onClickedClose") + "}\n";
}

// The soldier that the next level unlocks has its own nodes here: the block yxsm, the icon
// mSoldierIcon and the label mLevel. showNewSoldier() is tested on the block and the label.
std::string barrackUpgradeLayout() {
    std::string nodes = " node CCSprite root mIcon { }\n node CCSprite root mCostType { }\n" +
                        coverButton("root mBtn", "", "") + plain("mGoldBG") + plain("yxsm") +
                        " node CCSprite root mSoldierIcon { }\n";
    for (const char* name : {"mTitle", "mGold", "mCostTime", "mCost", "mLobbyLevel", "mLevel"})
        nodes += bmfont(name);
    return "node BarrackUpgradeLayer {\n size contentSize 100 100 1\n" + nodes +
           handler(1, "onClickedClose") + handler(2, "onClickedUpgrade") + "}\n";
}

// Two controls with separate handlers: mBtn is the head itself, and mInfo lies on the cover. They
// are greyed separately, so a locked head can be grey while its info button keeps its colour.
std::string headButtonLayout() {
    return "node BarrackInfoSoldierBtn {\n"
           "  node CCControlButton root mBtn { integer tag 1000 size preferedSize 10 10 0 "
           "spriteFrame backgroundSpriteFrame|1 \"\" \"layout/layoutpic/c_btn_xinbaise1.png\" "
           "controlCallback ccControl \"onClickedThis\" 1 32 }\n"
           "  node CCNode { integer tag 2000\n" +
           plain("mOpened") + plain("mClosed") + bmfont("mCost") + ttf("mLevel") +
           " node CCSprite root mIcon { }\n" + bmfont("mStar") +
           " node CCSprite root mStarLevel { spriteFrame displayFrame \"\" "
           "\"layout/layoutpic/c_btn_xinbaise1.png\" }\n"
           "  node CCControlButton root mInfo { size preferedSize 4 4 0 spriteFrame "
           "backgroundSpriteFrame|1 \"\" \"layout/layoutpic/c_btn_xinbaise1.png\" "
           "controlCallback ccControl \"onClickedInfo\" 1 32 }\n  }\n}\n";
}

// Every glyph of the printable ASCII range, each a white 4 x 8 cell.
std::string soldierPanelsBitmapFont() {
    // The scale of 4 by 8 has to agree with the size of fonts/box.png that the fixture writes,
    // since the glyphs all point at the one cell at 0, 0 of that page.
    std::string fnt =
        "common lineHeight=8 base=8 scaleW=4 scaleH=8 pages=1\n"
        "page id=0 file=\"box.png\"\n";
    for (int c = 32; c < 127; ++c)
        fnt += "char id=" + std::to_string(c) +
               " x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4 page=0\n";
    return fnt;
}

// Six soldier types of five levels. Type t unlocks at barrack level t + 1, trains for
// 10 L + t meat in 60 L seconds; types 0 and 2 have units at every level (attack 10 L, hit
// points 100 L), type 1 only at level 1. Every research level takes a day and costs 100 L
// gold; type 3's research needs a lab of level 3.
std::string soldierLevels() {
    // Types are written from 1 in this table, so type t of the tests is row type t + 1. Type 2 at
    // level 3 gives id 303, type 3, cost 10 * 3 + 2 = 32 and 180 seconds. Only the level 1 row
    // carries armory_level and weight; the weight is the housing the detail shows, 3 for type 2.
    std::string rows = "<CreatePrivatesInfo>\n";
    for (int t = 0; t < 6; ++t)
        for (int level = 1; level <= 5; ++level)
            rows += "  <row id=\"" + std::to_string(100 * (t + 1) + level) + "\" type=\"" +
                    std::to_string(t + 1) + "\"" +
                    (level == 1 ? " armory_level=\"" + std::to_string(t + 1) + "\" weight=\"" +
                                      std::to_string(t + 1) + "\""
                                : std::string()) +
                    " cost=\"" + std::to_string(10 * level + t) + "\" create_time=\"" +
                    std::to_string(60 * level) + "\"/>\n";
    return rows + "</CreatePrivatesInfo>\n";
}

// This table counts types from 0, unlike soldierLevels(). The target type 2 and damage type 1
// select the strings target_type_desc2 and dmg_type_desc1, which the fixture sets to "ground" and
// "single".
std::string soldierTexts() {
    std::string rows = "<PrivatesClientInfo>\n";
    for (int t = 0; t < 6; ++t)
        rows += "  <row type=\"" + std::to_string(t) + "\" name=\"S" + std::to_string(t) +
                "\" pic_name=\"s" + std::to_string(t) + "\" desc=\"D" + std::to_string(t) +
                "\" target_type=\"2\" damage_type=\"1\" speed=\"70\"/>\n";
    return rows + "</PrivatesClientInfo>\n";
}

// Types count from 1 again, so t == 3 writes type 4. A panel reads the row of the level to be
// reached: a type at level 1 costs 200, the value of its level 2 row.
std::string researchLevels() {
    std::string rows = "<PrivatesResearchInfo>\n";
    for (int t = 0; t < 6; ++t)
        for (int level = 1; level <= 5; ++level)
            rows += "  <row id=\"" + std::to_string(100 * (t + 1) + level) + "\" type=\"" +
                    std::to_string(t + 1) + "\" level=\"" + std::to_string(level) +
                    "\" uplevel_time=\"" + std::to_string(kResearchSeconds) + "\" cost=\"" +
                    std::to_string(100 * level) + "\" research_level=\"" + (t == 3 ? "3" : "1") +
                    "\"/>\n";
    return rows + "</PrivatesResearchInfo>\n";
}

// Links a type, counted from 0, and a level to a combat unit: type 2 at level 3 gives unit 70203.
// The ids must match those unitRecords() writes.
std::string soldierUnits() {
    std::string rows = "<rows>\n";
    int id = 1;
    auto row = [&](int type, int level) {
        rows += "  <row id=\"" + std::to_string(id++) + "\" type=\"" + std::to_string(type) +
                "\" level=\"" + std::to_string(level) + "\" unit_type_id=\"" +
                std::to_string(70000 + 100 * type + level) + "\"/>\n";
    };
    for (int level = 1; level <= 5; ++level) {
        row(0, level);
        row(2, level);
    }
    // Type 1 gets a single row. Its units of levels 2 to 5 do exist in unitRecords(), but nothing
    // links to them, so its attack and hit points past level 1 read as 0.
    row(1, 1);
    return rows + "</rows>\n";
}

// The records of the editing fixture's village and the soldiers'.
std::string unitRecords() {
    std::string units = R"(<units>
  <unit id="10301" type="0" size="150" can_attack="0" hp_max="2000" building_width="3" building_height="3"/>
  <unit id="20101" type="2" size="50" can_attack="0" hp_max="400" building_width="1" building_height="1"/>
  <unit id="60101" type="6" size="30" can_attack="0" hp_max="10" move_speed="60"/>
  <unit id="60201" type="6" type_ex="1" size="50" can_attack="0" hp_max="10" building_width="1" building_height="1"/>
)";
    // Attack is 10 and hit points are 100 for a level: unit 70203, type 2 at level 3, has 30 and
    // 300. The tests derive their labels and percentages from these two steps.
    for (int type : {0, 1, 2})
        for (int level = 1; level <= 5; ++level)
            units += "  <unit id=\"" + std::to_string(70000 + 100 * type + level) +
                     "\" type=\"4\" size=\"30\" attack_damage=\"" + std::to_string(10 * level) +
                     "\" hp_max=\"" + std::to_string(100 * level) + "\" move_speed=\"100\"/>\n";
    return units + "</units>\n";
}

// Gives the five building types of the village a unit at levels 0 to 7. The lobby, type 1, takes
// the 3 by 3 unit 10301, the others the 1 by 1 unit 20101, so the positions in SetUp() must leave
// room for those sizes.
std::string soldierPanelsBuildingUnits() {
    std::string rows = "<rows>\n";
    int id = 1;
    for (int kind : {1, 3, 9, 10, 13})
        for (int level = 0; level <= 7; ++level)
            rows += "  <row id=\"" + std::to_string(id++) + "\" type=\"" + std::to_string(kind) +
                    "\" level=\"" + std::to_string(level) + "\" ins_id=\"0\" unit_type_id=\"" +
                    (kind == 1 ? "10301" : "20101") + "\"/>\n";
    return rows + "</rows>\n";
}

// Barracks of seven levels (hit points 100 L); camps of three (capacity 20, 30, 40; hit points
// 200, 250, 300), whose third level asks a lobby of 5; a vault of 1000 gold.
std::string soldierPanelsBuildInfo() {
    std::string rows =
        "<BuildInfo>\n  <row id=\"101\" type=\"1\" max_reserve=\"0\"/>\n"
        "  <row id=\"301\" type=\"3\" max_reserve=\"1000\" max_hp=\"10\" "
        "operate_money_type=\"0\"/>\n";
    for (int level = 1; level <= 7; ++level)
        rows += "  <row id=\"9" + std::to_string(level) + "\" type=\"9\" max_hp=\"" +
                std::to_string(100 * level) + "\" operate_money_type=\"0\"/>\n";
    // For level 2 this gives a capacity of 10 + 20 = 30 and 150 + 100 = 250 hit points. Three
    // different levels let a test tell a camp's own capacity from the village's sum of 90.
    for (int level = 1; level <= 3; ++level)
        rows += "  <row id=\"10" + std::to_string(level) + "0\" type=\"10\" max_reserve=\"" +
                std::to_string(10 + 10 * level) + "\" max_hp=\"" +
                std::to_string(150 + 50 * level) + "\" operate_money_type=\"0\"/>\n";
    return rows + "  <row id=\"1301\" type=\"13\" max_hp=\"500\"/>\n</BuildInfo>\n";
}

// A row describes the step up to its level, so rows start at level 2 and take 60 seconds for a
// level: reaching level 3 takes 180.
std::string soldierPanelsBuildUpLevel() {
    std::string rows = "<BuildUpLevel>\n";
    int id = 1;
    auto row = [&](int type, int level, int lobby) {
        rows += "  <row id=\"" + std::to_string(id++) + "\" type=\"" + std::to_string(type) +
                "\" level=\"" + std::to_string(level) + "\" consume=\"10\" uplevel_time=\"" +
                std::to_string(60 * level) + "\" lobby_level=\"" + std::to_string(lobby) +
                "\" operate_money_type=\"0\"/>\n";
    };
    for (int level = 2; level <= 7; ++level) row(9, level, 1);
    row(10, 2, 1);
    // Reaching level 3 asks a lobby of 5 while the village has 1, which gives the tests a camp
    // whose upgrade button is grey. With no row for level 4, a camp of level 3 is at its top.
    row(10, 3, 5);
    return rows + "</BuildUpLevel>\n";
}

void soldierPanelsWritePicture(FileSandbox& sandbox, const std::string& path, int w, int h) {
    sandbox.bundle().write("data/" + path, "");  // its folder
    // Four bytes for a pixel, all 255, make an opaque white picture: 8 by 8 needs 256 bytes. The
    // PNG then replaces the empty file written just before.
    RgbaImage(w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255))
        .writePng(sandbox.bundle().file("data/" + path));
}

// The soldier screens over a village of lobby 1, barracks 10 (level 4: types 0 to 3 unlocked)
// and 11 (level 1), camps 20 (level 1), 21 (level 2) and 22 (level 3, the top), lab 30 (level 1)
// and vault 40 with gold of the test's choosing. Research: type 0 at its top level 5, the
// others at 1, nothing running unless the test starts it.
class SoldierPanelsTest : public BuildingScreensTest {
protected:
    // The texts are written in the constructor because GoogleTest runs it before SetUp(), where
    // the tables are loaded. A test that needs another layout can still overwrite it, as long as
    // it does so before opening the panel.
    SoldierPanelsTest() {
        auto write = [this](const std::string& path, const std::string& text) {
            sandbox.bundle().write("data/config/" + path, text);
        };
        write("table/BuildInfo.xml", soldierPanelsBuildInfo());
        write("table/BuildUpLevel.xml", soldierPanelsBuildUpLevel());
        write("BuildClientInfo.xml", R"(<BuildClientInfo>
  <row type="1" name="Lobby" pic_name="lobby"/>
  <row type="3" name="Vault" pic_name="vault"/>
  <row type="9" name="Barrack" pic_name="barrack" desc="Trains"/>
  <row type="10" name="Camp" pic_name="camp" desc="Houses"/>
  <row type="13" name="Lab" pic_name="lab" desc="Studies"/>
</BuildClientInfo>)");
        write("BuildingUnit.xml", soldierPanelsBuildingUnits());
        write("CombatUnitDataClient.xml", unitRecords());
        write("SoldierUnit.xml", soldierUnits());
        write("table/CreatePrivatesInfo.xml", soldierLevels());
        write("PrivatesClientInfo.xml", soldierTexts());
        write("table/PrivatesResearchInfo.xml", researchLevels());
        write("string/_index.xml",
              "<files>\n  <file name=\"notices\"/>\n  <file name=\"panels\"/>\n</files>");
        // The values are single letters or short words so that a composed label shows its parts:
        // "N3!" is need_research, the lab level 3 and need_research_num, and "Camp(T:2)" uses
        // level_title.
        write("string/panels.xml", R"(<strings>
  <string name="level_title" value="T"/>
  <string name="level_up_to" value="U"/>
  <string name="level" value="V"/>
  <string name="need_research" value="N"/>
  <string name="need_research_num" value="!"/>
  <string name="research_limit" value="Limit"/>
  <string name="target_type_desc2" value="ground"/>
  <string name="dmg_type_desc1" value="single"/>
</strings>)");
        writeLayout(SoldierUpgradeLayer::kLayout, researchPanelLayout());
        writeLayout(SoldierUpBtn::kLayout, slotLayout());
        writeLayout(SoldierUpInfoLayer::kLayout, detailLayout());
        writeLayout(SoldierInfoLayer::kLayout, infoLayout());
        writeLayout("layout/interface/sbyd.ccbi", campInfoLayout());
        writeLayout("layout/interface/sbydsj.ccbi", campUpgradeLayout());
        writeLayout(SoldierHead::kLayout, "node SoldierHead {\n node CCSprite root mIcon { }\n" +
                                              bmfont("mLevel") + bmfont("mNum") + "}\n");
        writeLayout("layout/interface/by.ccbi", barrackInfoLayout());
        writeLayout("layout/interface/bysj_xg.ccbi", barrackUpgradeLayout());
        writeLayout(BarrackInfoSoldierBtn::kLayout, headButtonLayout());
        writeLayout("layout/interface/ljwc.ccbi", R"(node FinishNowLayer {
 size contentSize 96 64 0
 node CCLabelBMFont root mCost { fntFile fntFile "fonts/box.fnt" text string "0" }
 node CCNode root bt { }
 node CCControlButton root mBtn { size preferedSize 10 10 0 }
})");
        soldierPanelsWritePicture(sandbox, "layout/layoutpic/c_btn_xinbaise1.png", 8, 8);
        // The two bar pictures, green and yellow, have the same size, so a difference between bars
        // comes from their percentages alone.
        soldierPanelsWritePicture(sandbox, "layout/layoutpic/c_shujutiao_lvsetiao_fangge.png", 50,
                                  4);
        soldierPanelsWritePicture(sandbox, "layout/layoutpic/c_shujutiao_huangsetiao_fangge.png",
                                  50, 4);
        sandbox.bundle().write("data/fonts/box.fnt", soldierPanelsBitmapFont());
        soldierPanelsWritePicture(sandbox, "fonts/box.png", 4, 8);
    }

    // The order matters: the soldier and research tables are loaded before the village and the
    // research state arrive, since both are judged against them, and the base fixture comes first
    // because it provides the state and the connection used here.
    void SetUp() override {
        BuildingScreensTest::SetUp();
        soldierData.emplace();
        soldierData->load();
        researchData.emplace();
        researchData->load();
        s_building_info vault = at(40, PlayerState::kGoldStorage, 1, 24, 20);
        // 250 gold lies above the 200 that a first research costs, so with the starting gold no
        // cost is short and tests lower it on purpose.
        vault.gold = 250;
        // The type names of PlayerState differ from the screens' names: kArmory buildings open the
        // Barrack panels and kBarracks buildings open the camp panels. The barracks of level 4 is
        // what unlocks types 0 to 3.
        arrive({at(1, PlayerState::kLobby, 1, 20, 20), at(10, PlayerState::kArmory, 4, 12, 12),
                at(11, PlayerState::kArmory, 1, 14, 12), at(20, PlayerState::kBarracks, 1, 16, 12),
                at(21, PlayerState::kBarracks, 2, 18, 12),
                at(22, PlayerState::kBarracks, 3, 20, 12), at(kLabId, kSoldierPanelsLab, 1, 30, 24),
                vault});
        research->scheduleOnDirector();
        // Starts the tests from an idle lab, with type 0 at its top level.
        deliverResearch(-1);
    }

    // ExchangeWaiter is a singleton and outlives the test, while an opener set by a test may hold
    // a reference to one of its locals, so it is cleared first. The tables go last, the reverse of
    // SetUp(), so they are still there while the base fixture takes its own parts down.
    void TearDown() override {
        ExchangeWaiter::instance()->setBoxOpener(nullptr);
        BuildingScreensTest::TearDown();
        researchData.reset();
        soldierData.reset();
    }

    // The server's research: type 0 at level 5, a research of the type running since now (none
    // for -1).
    void deliverResearch(int16_t running) {
        NetWriter w("NET_SIS_send_privates_research_info", SoldierUpManager::kInfoBytes);
        // The u32 at byte 8 is the start time; taking the current time leaves the whole day of
        // research to run. With no research it is 0.
        w.u32At(8, running == -1 ? 0 : clock->now().value());
        w.i16At(12, running);
        // Levels are 16-bit values from byte 14 on, two bytes for a type: type 0 at 14, type 1 at
        // 16. The other levels are left unwritten, and the panels show those types at level 1.
        w.i16At(14, 5);
        deliver({w.bytes()});
    }

    // The vault's gold, announced as a change of gold.
    void setGold(uint32_t gold) {
        state->findBuilding(40)->gold = gold;
        resources->recomputeGold();
    }

    // EXPECT_NE is used because GoogleTest's ASSERT macros return without a value and do not
    // compile in a function that returns one. The tests that go on to use the pointer therefore
    // assert it themselves.
    SoldierUpgradeLayer* openPanel() {
        SoldierUpgradeLayer* panel = openSoldierUpgrade(getUIRoot(), kLabId);
        EXPECT_NE(panel, nullptr);
        return panel;
    }

    // Looks the popup up anew on each call and yields null once it is closed. Tests call it again
    // after a press instead of keeping a pointer that closing could leave dangling.
    SoldierUpInfoLayer* detail() {
        return dynamic_cast<SoldierUpInfoLayer*>(findPopup("SoldierUpInfoLayer", nullptr));
    }

    // A running total, so a test keeps the value from before an action and compares it afterwards
    // to show that nothing was sent.
    static size_t messagesSent() {
        return static_cast<size_t>(SimpleNetSession::instance()->client().messagesSent());
    }

    static std::string text(CCLabelBMFont* label) { return label ? label->getString() : "<none>"; }
    static std::string text(CCLabelTTF* label) { return label ? label->getString() : "<none>"; }
    // A missing bar gives -1, which lies outside the range of 0 to 100 and so cannot match an
    // expected percentage.
    static float percent(CCProgressTimer* bar) { return bar ? bar->getPercentage() : -1; }
    static bool isRed(CCLabelBMFont* label) {
        const ccColor3B c = label->getColor();
        return c.r == 255 && c.g == 0 && c.b == 0;
    }
    // Reads the inner control, because the grey scale belongs to the CCControlButton and not to
    // the CoverButton around it.
    static bool grey(CoverButton* button) { return button->getControl()->isGrayScale(); }
    // The button must be a direct child of the popup with the tag its layout gave it: the cast is
    // unchecked. The event goes straight to the control's handlers, without a touch or a position,
    // so the code behind a button is reached whatever the button looks like.
    static void press(CCNode* popup, int tag) {
        static_cast<CCControlButton*>(popup->getChildByTag(tag))
            ->sendActionsForControlEvents(CCControlEventTouchUpInside);
    }
    // Fires the handler on grey buttons as well, which lets a test show that the handler itself
    // refuses or allows the action.
    static void tap(CoverButton* button) {
        button->getControl()->sendActionsForControlEvents(CCControlEventTouchUpInside);
    }

    // Optionals, because the tables may only be built in SetUp(), after the constructor has
    // written their files, and have to be released at a chosen point in TearDown().
    std::optional<SoldierData> soldierData;
    std::optional<UpgradeSoldierData> researchData;
};

// Types 0 to 3 are unlocked by the barracks of level 4. Among them type 0 has nothing left to
// research, types 1 and 2 can be researched, and type 3 needs a lab of level 3 while this one has
// level 1, so the four possible looks of a slot are covered with no research running.
TEST_F(SoldierPanelsTest, TheSlotsShowEachTypesResearchState) {
    SoldierUpgradeLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->finishNowPad()->isVisible()) << "idle";
    EXPECT_TRUE(panel->beforeLabel()->isVisible());
    EXPECT_FALSE(panel->afterLabel()->isVisible());
    EXPECT_TRUE(panel->padIcon(0)->isGrayScale());

    struct Case {
        int type;
        bool visible, costShown, noticeShown, grey;
        const char* level;
        const char* cost;
    };
    const Case cases[] = {
        {0, true, false, false, true, "5", ""},     // fully researched: no notice
        {1, true, true, false, false, "1", "200"},  // can be researched
        {2, true, true, false, false, "1", "200"},
        {3, true, false, true, true, "1", "200"},   // the lab is too low
        {4, false, true, true, false, "1", "200"},  // locked: no slot
        {5, false, true, true, false, "1", "200"},
    };
    for (const Case& c : cases) {
        SoldierUpBtn* slot = panel->slot(c.type);
        ASSERT_NE(slot, nullptr) << c.type;
        EXPECT_EQ(slot->isVisible(), c.visible) << c.type;
        // The remaining columns of a hidden slot are not compared; for types 4 and 5 they have no
        // effect on the result.
        if (!c.visible) continue;
        EXPECT_EQ(slot->costPad()->isVisible(), c.costShown) << c.type;
        EXPECT_EQ(slot->notice()->isVisible(), c.noticeShown) << c.type;
        EXPECT_EQ(grey(slot), c.grey) << c.type;
        EXPECT_EQ(text(slot->levelLabel()), c.level) << c.type;
        // The cost is read only where its pad shows, so the costs listed for types 0 and 3 are not
        // compared. The 200 is the price of level 2, 100 * 2.
        if (c.costShown) EXPECT_EQ(text(slot->costLabel()), c.cost) << c.type;
    }
    EXPECT_EQ(text(panel->slot(3)->notice()), "N3!");

    // The lab too low: a notice, no detail.
    events.clear();
    tap(panel->slot(3));
    EXPECT_EQ(events.named("Notice"), Lines{"Notice Limit 0"});
    EXPECT_EQ(detail(), nullptr);
    tap(panel->slot(0));
    EXPECT_EQ(detail(), nullptr) << "nothing to research";
}

// A slot whose type the soldier table lacks is only given its type: a research started elsewhere
// leaves it as it was loaded, as a research ending does, rather than hiding it then.
TEST_F(SoldierPanelsTest, ASlotOfATypeWithoutARowStaysAsLoadedThroughAResearch) {
    SoldierUpgradeLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    SoldierUpBtn* slot = panel->slot(5);
    ASSERT_NE(slot, nullptr);
    // Slot 5 is locked and hidden after opening, so it is shown by hand first. Type 7 is outside
    // the table's 0 to 5; a refresh that took the missing row for a locked type would hide the
    // slot, and the checks below would notice.
    slot->setVisible(true);
    slot->setSoldier(7);
    GameEventBus* bus = GameEventBus::instance();
    // The events are posted directly and no research really runs, so only the panel's reaction to
    // them is tested.
    bus->post(SoldierResearchStartedEvent(2));
    EXPECT_TRUE(slot->isVisible()) << "started";
    bus->post(SoldierResearchChangedEvent());
    EXPECT_TRUE(slot->isVisible()) << "changed";
    bus->post(SoldierResearchDoneEvent(2));
    EXPECT_TRUE(slot->isVisible()) << "done";
}

// Type 1's next level costs 200: 250 gold covers it and 150 does not. The panel stays open
// throughout, so the colour has to follow the change event and not a new opening.
TEST_F(SoldierPanelsTest, GoldFallingBelowACostTurnsItRedAtOnceWoodDoesNot) {
    SoldierUpgradeLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    CCLabelBMFont* cost = panel->slot(1)->costLabel();
    EXPECT_FALSE(isRed(cost)) << "250 gold";
    setGold(150);
    EXPECT_TRUE(isRed(cost)) << "at once";
    // Painted white by hand while the gold is still 150: if the wood event made the slot check its
    // cost, the label would turn red again. Without this step a needless refresh could not be
    // seen.
    cost->setColor(ccColor3B{255, 255, 255});
    GameEventBus::instance()->post(ResourceChangedEvent(ResourceMgr::kWood, 100, 0));
    EXPECT_FALSE(isRed(cost)) << "a change of wood leaves the cost alone";
    setGold(250);
    EXPECT_FALSE(isRed(cost));
}

// Follows type 2 from a running research to its paid end, with the time and price read twice, the
// slots of the running type and of another compared, and the finish-now box answered by an event.
TEST_F(SoldierPanelsTest, ARunningResearchBlinksItsSlotAndShowsItsTimeAndPrice) {
    deliverResearch(2);
    EXPECT_EQ(research->researchState(2), SoldierUpManager::kUnderResearch);
    SoldierUpgradeLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // One frame lets the panel's update run before the time and price are read; the same is needed
    // after advance() below.
    frames->step();
    EXPECT_TRUE(panel->finishNowPad()->isVisible());
    EXPECT_TRUE(panel->afterLabel()->isVisible());
    EXPECT_FALSE(panel->selectNotice()->isVisible());
    EXPECT_EQ(text(panel->timeLeftLabel()), UIHelpers::formatDuration(kResearchSeconds));
    EXPECT_EQ(text(panel->diamondCostLabel()), "785");
    // Leaves 86400 - 82800 = 3600 seconds, so both the time and the diamond price have to fall.
    advance(kResearchSeconds - 3600);
    frames->step();
    EXPECT_EQ(text(panel->timeLeftLabel()), UIHelpers::formatDuration(3600));
    EXPECT_EQ(text(panel->diamondCostLabel()), "52");

    SoldierUpBtn* running = panel->slot(2);
    EXPECT_TRUE(running->blinking());
    EXPECT_FALSE(grey(running));
    frames->step(15);  // a quarter of a second into the fade out
    EXPECT_LT(running->icon()->getOpacity(), 255);
    SoldierUpBtn* other = panel->slot(1);
    EXPECT_TRUE(grey(other)) << "another type researches";
    EXPECT_FALSE(other->blinking());
    tap(other);
    ASSERT_NE(detail(), nullptr) << "a grey open slot still shows its detail";
    EXPECT_EQ(detail()->soldierType(), 1);
    EXPECT_TRUE(grey(detail()->launchButton()));
    detail()->close();

    // The finish-now box, and its payment.
    panel->onClickedImme(nullptr, CCControlEventTouchUpInside);
    auto* box = dynamic_cast<FinishNowLayer*>(findPopup("FinishNowLayer", nullptr));
    ASSERT_NE(box, nullptr);
    // The box takes over the price the panel shows, 52, and the soldier type as its object id.
    // These ids come back in the result event and tie the answer to this research.
    EXPECT_EQ(box->cost(), 52);
    EXPECT_EQ(box->jobKind(), 4);
    EXPECT_EQ(box->objectId(), 2);
    // Set before the action, so that sent(1) returns the messages of the payment and not those of
    // the setup.
    mark();
    // The first and last values, 2 and 4, repeat the box's object id and job kind.
    GameEventBus::instance()->post(FinishNowResultEvent(2, 1, 4));
    // Fields start at byte 8: the lab in 4 bytes, the type in 2, then the price and a 1 in 4 bytes
    // each, which makes 8 + 4 + 2 + 4 + 4 = 22.
    NetWriter end("NET_SIC_uplevel_privates_research_end", 22);
    end.u32At(8, kLabId);
    end.i16At(12, 2);
    end.i32At(14, 52);
    end.i32At(18, 1);
    EXPECT_EQ(sent(1), std::vector<Bytes>{end.bytes()});
    EXPECT_FALSE(panel->finishNowPad()->isVisible()) << "idle again";
    EXPECT_EQ(text(running->levelLabel()), "2");
    EXPECT_FALSE(running->blinking());
    // The research ended in the middle of a fade, so the panel has to restore the full opacity;
    // stopping the blink alone would leave the icon half transparent.
    EXPECT_EQ(running->icon()->getOpacity(), 255);
}

// The same end as in the paid case, but reached by the clock: here the manager sends the message
// on its own, and the open panel has to go idle without being touched.
TEST_F(SoldierPanelsTest, TheResearchEndsOnItsTimerAndThePanelFollows) {
    deliverResearch(2);
    SoldierUpgradeLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->finishNowPad()->isVisible());
    mark();
    advance(kResearchSeconds);
    // Time alone ends nothing; frames have to run for the scheduled check to see that the research
    // is over.
    ASSERT_TRUE(frames->stepUntil([&] { return !research->researchRuns(); }));
    // The price and the value after it are left unwritten here, unlike in the paid end, while the
    // length stays 22.
    NetWriter end("NET_SIC_uplevel_privates_research_end", 22);
    end.u32At(8, kLabId);
    end.i16At(12, 2);
    EXPECT_EQ(sent(1), std::vector<Bytes>{end.bytes()});
    EXPECT_FALSE(panel->finishNowPad()->isVisible());
    EXPECT_EQ(text(panel->slot(2)->levelLabel()), "2");
    // Type 2 is now at level 2, so the slot shows the price of level 3, 100 * 3.
    EXPECT_EQ(text(panel->slot(2)->costLabel()), "300") << "the level after";
}

TEST_F(SoldierPanelsTest, TheDetailComparesTheNextLevelWithTheTop) {
    // Opened without the research panel, so one popup can be filled for several types in turn
    // through setSoldierType() and fill().
    auto* shown = dynamic_cast<SoldierUpInfoLayer*>(
        openPopup(SoldierUpInfoLayer::kLayout, "SoldierUpInfoLayer",
                  SoldierUpInfoLayerLoader::loader(), nullptr, getUIRoot(), 1, 1, 1, 2, 0));
    ASSERT_NE(shown, nullptr);
    using R = SoldierUpInfoLayer;
    // The top level has to come first: it leaves the time label untouched, and that shows only
    // while the label still holds the layout's text. Filling type 2 overwrites it.
    shown->setSoldierType(0);  // at the top
    shown->fill();
    EXPECT_EQ(text(shown->damageLabel()), "50 + 0");
    EXPECT_FLOAT_EQ(percent(shown->greenBar(R::kHitPoints)), 100.0f);
    EXPECT_FLOAT_EQ(percent(shown->yellowBar(R::kHitPoints)), 100.0f);
    EXPECT_EQ(text(shown->costTimeLabel()), "layout") << "the layout's text stays";
    EXPECT_EQ(text(shown->costLabel()), "500") << "the top level's cost";
    EXPECT_TRUE(grey(shown->launchButton()));

    shown->setSoldierType(2);  // level 1 of 5
    shown->fill();
    EXPECT_EQ(text(shown->titleLabel()), "S2");
    // The second number is the gain of the next level: 20 - 10 for attack, 200 - 100 for hit
    // points and 22 - 12 for the training cost.
    EXPECT_EQ(text(shown->damageLabel()), "10 + 10");
    EXPECT_EQ(text(shown->hpLabel()), "100 + 100");
    EXPECT_EQ(text(shown->trainingCostLabel()), "12 + 10");
    // Bars are measured against level 5, with an attack of 50: the green one shows the present
    // level, 10 / 50, and the yellow one the next, 20 / 50.
    EXPECT_FLOAT_EQ(percent(shown->greenBar(R::kAttack)), 20.0f);
    EXPECT_FLOAT_EQ(percent(shown->yellowBar(R::kAttack)), 40.0f);
    EXPECT_EQ(text(shown->costTimeLabel()), UIHelpers::formatDuration(kResearchSeconds));
    EXPECT_EQ(text(shown->costLabel()), "200");
    EXPECT_EQ(text(shown->trainingTimeLabel()), UIHelpers::formatDuration(120))
        << "level 2's training";
    EXPECT_EQ(text(shown->targetTypeLabel()), "ground");
    EXPECT_EQ(text(shown->damageTypeLabel()), "single");
    EXPECT_EQ(text(shown->housingLabel()), "3");
    EXPECT_EQ(text(shown->speedLabel()), "70");
    EXPECT_FALSE(grey(shown->launchButton()));

    // Level 2 of type 1 has no unit, so its attack counts as 0 and the gain is 0 - 10 = -10. The
    // top level has none either, and the bars must come out as 0 and not as a division by zero.
    shown->setSoldierType(1);  // no unit past level 1
    shown->fill();
    EXPECT_EQ(text(shown->damageLabel()), "10 + -10");
    EXPECT_FLOAT_EQ(percent(shown->greenBar(R::kAttack)), 0.0f) << "a top of 0";
    EXPECT_FLOAT_EQ(percent(shown->yellowBar(R::kAttack)), 0.0f);
}

// A level above the table's five must neither offer another research nor fail in a lookup: the
// state is the top level, the cost is hidden, and the label still shows the 9 that was delivered.
TEST_F(SoldierPanelsTest, LevelsPastTheTableCountAsTheTop) {
    NetWriter w("NET_SIS_send_privates_research_info", SoldierUpManager::kInfoBytes);
    // -1 stands for no running research. The message is built here because deliverResearch() sets
    // only the level of type 0.
    w.i16At(12, -1);
    w.i16At(14 + 2 * 1, 9);  // type 1 at level 9 of 5
    deliver({w.bytes()});
    EXPECT_EQ(research->researchState(1), SoldierUpManager::kTopLevel);
    SoldierUpgradeLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->slot(1)->costPad()->isVisible());
    EXPECT_EQ(text(panel->slot(1)->levelLabel()), "9");
    SoldierInfoLayer* info = openSoldierInfo(1);
    ASSERT_NE(info, nullptr);
    // There is no unit for type 1 at level 9, so the damage falls back to 0.
    EXPECT_EQ(text(info->damageLabel()), "0");
}

TEST_F(SoldierPanelsTest, ExactlyEnoughGoldStartsTheResearchOneLessOpensTheExchange) {
    SoldierUpgradeLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ExchangeRequest asked;
    // The opener records the request in place of showing a box. It refers to the local variable,
    // so it must not outlive this test; TearDown() clears it.
    ExchangeWaiter::instance()->setBoxOpener([&asked](const ExchangeRequest& r) { asked = r; });

    // One less than the 200 of level 2, so the shortfall is 1. The tap itself still opens the
    // detail: the gold is checked only when the research is launched.
    setGold(199);
    tap(panel->slot(2));
    ASSERT_NE(detail(), nullptr);
    size_t before = messagesSent();
    press(detail(), 3);  // "mOnClickedUpgrade"
    EXPECT_EQ(detail(), nullptr) << "closed behind the exchange";
    EXPECT_EQ(asked.titleKey, "notice");
    EXPECT_EQ(asked.resourceType, 0);
    EXPECT_EQ(asked.shortfall, 1);
    EXPECT_TRUE(ExchangeWaiter::instance()->holdsAction());
    EXPECT_EQ(research->menuRefreshPending, 1);
    EXPECT_EQ(messagesSent(), before);
    EXPECT_FALSE(research->researchRuns());

    // Exactly the price has to be enough, which pins the comparison: the research may be refused
    // only below the cost, not at it.
    setGold(200);
    tap(panel->slot(2));
    ASSERT_NE(detail(), nullptr);
    mark();
    press(detail(), 3);
    EXPECT_EQ(detail(), nullptr);
    const std::vector<Bytes> requests = sent(1);
    // The count is asserted before requests[0] is read, since an empty list would make the lines
    // below read out of bounds.
    ASSERT_EQ(requests.size(), 1u);
    const auto [id, fieldsSent] = fields(requests[0]);
    EXPECT_EQ(id, hashName("NET_SIC_uplevel_privates_research"));
    // 14 bytes come before the payment part, and the one vault that pays adds 8.
    ASSERT_EQ(requests[0].size(), 14u + 8u) << "one vault paid";
    EXPECT_EQ(fieldsSent[0], static_cast<uint32_t>(kLabId));
    EXPECT_TRUE(research->researchRuns());
    EXPECT_TRUE(panel->finishNowPad()->isVisible()) << "running";

    // Launching again does nothing while a research runs; the close button closes both.
    tap(panel->slot(1));
    ASSERT_NE(detail(), nullptr);
    // Taken after the tap and right before the press, so the comparison covers only what the
    // second launch might send.
    before = messagesSent();
    press(detail(), 3);
    EXPECT_NE(detail(), nullptr) << "stays open";
    EXPECT_EQ(messagesSent(), before);
    press(detail(), 2);  // "mOnClickedClose"
    EXPECT_EQ(detail(), nullptr);
    EXPECT_EQ(findPopup("SoldierUpgradeLayer", nullptr), nullptr);
}

// Camp 21 has level 2 and so its own capacity of 30. The heads do not depend on the camp: they
// show the types the barracks unlock, 0 to 3.
TEST_F(SoldierPanelsTest, TheCampsPanelsShowItsOwnCapacityAndTheUnlockedHeads) {
    auto* info = dynamic_cast<SoldierCampInfoLayer*>(openInfoPanelOf(PlayerState::kBarracks, 21));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(text(info->titleLabel()), "Camp(T:2)");
    EXPECT_EQ(text(info->goldLabel()), "30") << "this camp's, not the village's 90";
    EXPECT_FLOAT_EQ(percent(info->greenBar(BuildingPanel::kGoldBar)), 100.0f);
    EXPECT_EQ(text(info->hpLabel()), "250/250");
    for (int type = 0; type < SoldierCampInfoLayer::kHeadCount; ++type) {
        CCArray* heads = info->headRoot(type)->getChildren();
        // cocos2d gives a null array for a node that never had children, so the count has to allow
        // for it before objectAtIndex() is used.
        const unsigned count = heads ? heads->count() : 0;
        ASSERT_EQ(count, type < 4 ? 1u : 0u) << type;
        if (!count) continue;
        auto* head = dynamic_cast<SoldierHead*>(heads->objectAtIndex(0));
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(text(head->levelLabel()), type == 0 ? "5" : "1");
        EXPECT_FALSE(head->countLabel()->isVisible());
    }
    // Server levels may unlock more types than the panel holds: six heads, one a holder.
    slots->set(9, slots->capacity());
    info->refresh();
    for (int i = 0; i < SoldierCampInfoLayer::kHeadCount; ++i) {
        CCNode* holder = info->headRoot(i);
        EXPECT_EQ(holder->getChildren() ? holder->getChildren()->count() : 0u, 1u);
    }

    auto* upgrade =
        dynamic_cast<SoldierCampUpgradeLayer*>(openUpgradePanelOf(PlayerState::kBarracks, 20));
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(text(upgrade->goldLabel()), "20+10");
    // Measured against the top capacity of 40: 20 / 40 now and 30 / 40 after the upgrade to level
    // 2.
    EXPECT_FLOAT_EQ(percent(upgrade->greenBar(BuildingPanel::kGoldBar)), 50.0f);
    EXPECT_FLOAT_EQ(percent(upgrade->yellowBar(BuildingPanel::kGoldBar)), 75.0f);
    EXPECT_EQ(text(upgrade->hpLabel()), "200+50");
    EXPECT_FALSE(upgrade->upgradeButton()->isGrayScale());
    upgrade->close();

    // From level 2 the next step is level 3, whose row asks a lobby of 5 and takes 60 * 3 = 180
    // seconds. The button is grey, yet the cost and the time are still filled in.
    upgrade =
        dynamic_cast<SoldierCampUpgradeLayer*>(openUpgradePanelOf(PlayerState::kBarracks, 21));
    ASSERT_NE(upgrade, nullptr);
    EXPECT_TRUE(upgrade->upgradeButton()->isGrayScale()) << "the lobby is too low";
    EXPECT_EQ(text(upgrade->lobbyLevelLabel()), "5");
    EXPECT_EQ(text(upgrade->costLabel()), "10");
    EXPECT_EQ(text(upgrade->costTimeLabel()), UIHelpers::formatDuration(180));
    upgrade->close();
    EXPECT_EQ(openUpgradePanelOf(PlayerState::kBarracks, 22), nullptr) << "at the top";
}

// The unlocked types are set to 2 by hand, so types 0 and 1 are open and 2 to 5 locked although
// this barracks has level 4. Unlike the camp's panel, this one shows a head for locked types too.
TEST_F(SoldierPanelsTest, TheBarracksHeadsShowUnlockedAndLockedSoldiers) {
    slots->set(2, slots->capacity());
    auto* info = dynamic_cast<BarrackInfoLayer*>(openInfoPanelOf(PlayerState::kArmory, 10));
    ASSERT_NE(info, nullptr);
    // The label holds the hit points of a barracks of level 4, 100 * 4.
    EXPECT_EQ(text(info->goldLabel()), "400/400");
    for (int type = 0; type < BarrackInfoLayer::kHeadCount; ++type) {
        CCArray* heads = info->headRoot(type)->getChildren();
        ASSERT_TRUE(heads && heads->count() == 1) << type;
        auto* head = dynamic_cast<BarrackInfoSoldierBtn*>(heads->objectAtIndex(0));
        ASSERT_NE(head, nullptr);
        const bool unlocked = type < 2;
        EXPECT_EQ(head->soldierType, type);
        EXPECT_EQ(head->locked(), !unlocked) << type;
        EXPECT_EQ(head->researchLevelLabel()->isVisible(), unlocked) << type;
        EXPECT_EQ(head->lockedMark()->isVisible(), !unlocked) << type;
        EXPECT_EQ(head->headButton()->isGrayScale(), !unlocked) << type;
        EXPECT_FALSE(head->infoButton()->isGrayScale()) << "the info button stays coloured";
        EXPECT_EQ(head->headButton()->getSilentEvent(), 32) << "no click on release";
        // The unlock level is the table's armory_level, type + 1, after the text of level_title.
        EXPECT_EQ(text(head->unlockLevelLabel()), "T " + std::to_string(type + 1));
        // Type 0 researched to 5, the others at 1: the cost of that level.
        EXPECT_EQ(text(head->costLabel()), std::to_string(type == 0 ? 50 : 10 + type));
        EXPECT_EQ(text(head->researchLevelLabel()), type == 0 ? "5" : "1");
    }
    // Type 4 is locked, and its info button must still work: only the head is barred, not reading
    // about the soldier.
    auto* locked =
        dynamic_cast<BarrackInfoSoldierBtn*>(info->headRoot(4)->getChildren()->objectAtIndex(0));
    locked->infoButton()->sendActionsForControlEvents(CCControlEventTouchUpInside);
    auto* soldier = dynamic_cast<SoldierInfoLayer*>(findPopup("SoldierInfoLayer", nullptr));
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->soldierType(), 4);
    EXPECT_NE(findPopup("BarrackInfoLayer", nullptr), nullptr) << "stays open beneath";
}

// The guide names the heads by soldier type, "jzdl-0" to "jzdl-5".
TEST_F(SoldierPanelsTest, TheGuideNamesTheBarracksHeads) {
    // An optional keeps the guide local to this test. It is created before
    // installBuildingScreens(), so it exists when the screens are set up.
    std::optional<InstructionSystem> guide;
    guide.emplace();
    installBuildingScreens();
    // The names are known from here on, but with no panel there is no node, and the lookup has to
    // give null instead of failing.
    EXPECT_EQ(guide->uiNode("jzdl-0"), nullptr) << "no panel open";
    auto* info = dynamic_cast<BarrackInfoLayer*>(openInfoPanelOf(PlayerState::kArmory, 10));
    ASSERT_NE(info, nullptr);
    for (int type = 0; type < BarrackInfoLayer::kHeadCount; ++type) {
        CCNode* head = guide->uiNode("jzdl-" + std::to_string(type));
        ASSERT_NE(head, nullptr) << type;
        EXPECT_EQ(head->getParent(), info->headRoot(type));
        EXPECT_NE(dynamic_cast<BarrackInfoSoldierBtn*>(head), nullptr);
    }
    // One past the last head and a negative index: both must give null and not reach outside the
    // six holders.
    EXPECT_EQ(guide->uiNode("jzdl-6"), nullptr);
    EXPECT_EQ(guide->uiNode("jzdl--1"), nullptr);
}

TEST_F(SoldierPanelsTest, TheBarracksUpgradeShowsTheSoldierTheNextLevelUnlocks) {
    auto* upgrade =
        dynamic_cast<BarrackUpgradeLayer*>(openUpgradePanelOf(PlayerState::kArmory, 11));
    ASSERT_NE(upgrade, nullptr);
    // Hit points again: 100 at level 1 and a gain of 100 at level 2.
    EXPECT_EQ(text(upgrade->goldLabel()), "100+100");
    struct Case {
        int32_t nextLevel;
        bool shown;
    };
    // Type t unlocks at level t + 1, so level 4 brings type 3 and level 6 brings type 5, the last.
    // Nothing unlocks at level 7 or 0, and the block has to be hidden there.
    for (const Case& c : {Case{4, true}, Case{6, true}, Case{7, false}, Case{0, false}}) {
        // The block is set to the opposite of the expected state and the label emptied, so a
        // result left over from the case before cannot pass.
        upgrade->newSoldierBlock()->setVisible(!c.shown);
        upgrade->newSoldierLevelLabel()->setString("");
        upgrade->showNewSoldier(c.nextLevel);
        EXPECT_EQ(upgrade->newSoldierBlock()->isVisible(), c.shown) << c.nextLevel;
        if (c.shown) EXPECT_EQ(text(upgrade->newSoldierLevelLabel()), "1");
    }
}

// The layouts are replaced before the panels open, which is when they are read. A node of the
// wrong class or a missing one has to leave its member null, and filling the panel has to cope
// with that.
TEST_F(SoldierPanelsTest, BarrackLayoutsWithoutTheirNodesBindNull) {
    writeLayout("layout/interface/by.ccbi",
                "node BarrackInfoLayer {\n size contentSize 100 100 1\n"
                " node CCSprite root mGold { }\n" +
                    plain("mHeadRoot0") + "}\n");
    writeLayout(BarrackInfoSoldierBtn::kLayout,
                "node BarrackInfoSoldierBtn {\n node CCControlButton { integer tag 1000 }\n"
                " node CCNode { integer tag 2000\n  node CCSprite root mStar { }\n }\n}\n");
    // This layout has no nodes at all; opening the upgrade panel on it must still give a panel.
    writeLayout("layout/interface/bysj_xg.ccbi",
                "node BarrackUpgradeLayer {\n size contentSize 100 100 1\n}\n");
    auto* info = dynamic_cast<BarrackInfoLayer*>(openInfoPanelOf(PlayerState::kArmory, 10));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->goldLabel(), nullptr) << "a sprite where a label belongs";
    ASSERT_NE(info->headRoot(0), nullptr);
    auto* head =
        dynamic_cast<BarrackInfoSoldierBtn*>(info->headRoot(0)->getChildren()->objectAtIndex(0));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->researchLevelLabel(), nullptr);
    EXPECT_EQ(head->headButton(), nullptr);
    EXPECT_NE(openUpgradePanelOf(PlayerState::kArmory, 11), nullptr);
}

// The same measure as in the detail: the present level against level 5, so 10 / 50 gives 20
// percent for type 2. The training time is the exception, as it shows the next level's, 60 * 2
// seconds.
TEST_F(SoldierPanelsTest, TheSoldierInformationMeasuresTheLevelAgainstTheTop) {
    SoldierInfoLayer* info = openSoldierInfo(2);  // level 1 of 5
    ASSERT_NE(info, nullptr);
    using R = SoldierInfoLayer;
    EXPECT_EQ(text(info->titleLabel()), "S2");
    EXPECT_EQ(text(info->damageLabel()), "10");
    EXPECT_FLOAT_EQ(percent(info->bar(R::kAttack)), 20.0f);
    EXPECT_EQ(text(info->trainingCostLabel()), "12");
    EXPECT_EQ(text(info->trainingTimeLabel()), UIHelpers::formatDuration(120))
        << "level 2's training";
    EXPECT_EQ(text(info->description()), "D2");

    // Opened while the first popup is still there: the same object comes back with new contents,
    // so info stays valid for the checks below.
    SoldierInfoLayer* again = openSoldierInfo(0);  // at its top
    EXPECT_EQ(again, info) << "the open popup, refilled";
    EXPECT_EQ(text(info->damageLabel()), "50");
    for (R::Row row : {R::kAttack, R::kHitPoints, R::kTrainingCost})
        EXPECT_FLOAT_EQ(percent(info->bar(row)), 100.0f) << row;
    // At the top there is no next level, so the time is that of level 5 itself, 60 * 5 = 300
    // seconds.
    EXPECT_EQ(text(info->trainingTimeLabel()), UIHelpers::formatDuration(300)) << "its own level's";
}

}  // namespace
