/*
 * Builds the village that the panel tests run against and gives them helpers to open, advance,
 * press and inspect a panel. The constructor writes data tables, strings, pictures and a font into
 * the sandbox bundle; SetUp then loads the hero table, writes the panel layouts and lets the
 * buildings and heroes arrive. Tests open a panel by building id, with the building's type looked
 * up in the player state, so a building must have arrived before its panel is asked for. Bars are
 * checked by reading back drawn pixels, which ties the picture sizes and colours written in the
 * constructor to barPixel.
 */
#include "tests/game/buildings/SpecialPanelsTest.h"

#include <utility>

#include "engine/extension/CCControlButton.h"
#include "game/data/PlayerState.h"
#include "game/ui/openPopup.h"
#include "tests/game/buildings/panelLayouts.h"

using panel_layouts::writePicture;

// Plain colours that stay distinct when read back from the screen, so a pixel tells which bar
// picture was drawn there.
const Rgba SpecialPanelsTest::kGreen{0, 255, 0, 255};
const Rgba SpecialPanelsTest::kYellow{255, 255, 0, 255};
const Rgba SpecialPanelsTest::kStage2{0, 0, 255, 255};
const Rgba SpecialPanelsTest::kStage3{255, 0, 255, 255};

namespace {

// These numbers serve both as the type attribute of the tables and as the kind of the buildings
// that arrive, so the two sides must agree.
constexpr int16_t kLobby = 1, kSpecialPanelsMine = 2, kVault = 3, kWorkshop = 11,
                  kSpecialPanelsHeroCamp = 14, kSentry = 15, kAltar = 16, kKing = 23;

// Level rows of a type: the values of each level from 1 on.
std::string levelRows(int16_t type, int levels, int maxHp, int hpStep, int reserveStep = 0) {
    // Row ids are type * 100 + level, which keeps them unique across types while a type has fewer
    // than 100 levels. The hero camp, with maxHp 60 and hpStep 10, gets ids 1401 to 1403 with 70,
    // 80 and 90 hit points; maxHp is thus the value below level 1, not the maximum.
    std::string rows;
    for (int level = 1; level <= levels; ++level)
        rows += "  <row id=\"" + std::to_string(type * 100 + level) + "\" type=\"" +
                std::to_string(type) + "\" max_hp=\"" + std::to_string(maxHp + hpStep * level) +
                "\" max_reserve=\"" + std::to_string(reserveStep * level) +
                "\" operate_money_type=\"0\"/>\n";
    return rows;
}

// Writes one row per level that can be reached by upgrading, so it starts at 2 and a type with n
// levels gets n - 1 rows. The id is taken by reference and counts on across calls, which keeps ids
// distinct in the shared table. Only the top level's row carries lobbyAtTop; the rows below it ask
// for lobby level 1. Hero and player levels are demanded for the lobby alone: its level 3 row asks
// for 5 and 3.
std::string upgradeRows(int16_t type, int levels, int& id, int lobbyAtTop = 1) {
    std::string rows;
    for (int level = 2; level <= levels; ++level)
        rows += "  <row id=\"" + std::to_string(id++) + "\" type=\"" + std::to_string(type) +
                "\" level=\"" + std::to_string(level) + "\" consume=\"" + std::to_string(level) +
                "\" uplevel_time=\"60\" hero_level=\"" +
                std::to_string(type == kLobby ? level + 2 : 0) + "\" player_level=\"" +
                std::to_string(type == kLobby ? level : 0) + "\" lobby_level=\"" +
                std::to_string(level == levels ? lobbyAtTop : 1) +
                "\" operate_money_type=\"0\"/>\n";
    return rows;
}

}  // namespace

// The files are written here because the test framework constructs the fixture before it calls
// SetUp, where the tables are read.
SpecialPanelsTest::SpecialPanelsTest() {
    auto& bundle = sandbox.bundle();
    bundle.write("data/config/table/BuildInfo.xml",
                 "<BuildInfo>\n" + levelRows(kLobby, 4, 0, 100, 1000) +
                     levelRows(kSpecialPanelsHeroCamp, 3, 60, 10) + levelRows(kSentry, 5, 0, 10) +
                     levelRows(kAltar, 6, 0, 50) + levelRows(kKing, 5, 400, 100) +
                     levelRows(kVault, 1, 0, 10, 1000) + levelRows(kSpecialPanelsMine, 1, 0, 10) +
                     levelRows(kWorkshop, 1, 0, 10) + "</BuildInfo>\n");
    // Shared by the four upgradeRows calls below, which take 3 + 2 + 5 + 4 = 14 ids. Their order
    // of evaluation is unspecified, so the ids are distinct but no test should count on which type
    // gets which.
    int id = 1;
    bundle.write("data/config/table/BuildUpLevel.xml",
                 "<BuildUpLevel>\n" + upgradeRows(kLobby, 4, id) +
                     upgradeRows(kSpecialPanelsHeroCamp, 3, id) + upgradeRows(kAltar, 6, id, 9) +
                     upgradeRows(kKing, 5, id) + "</BuildUpLevel>\n");
    // Types 4, 7 and 21 have a name and picture here but no level rows in BuildInfo, as no
    // building of theirs is placed in the village.
    bundle.write("data/config/BuildClientInfo.xml", R"(<BuildClientInfo>
  <row type="1" name="Lobby" pic_name="lobby" desc="Leads"/>
  <row type="2" name="Mine" pic_name="mine"/>
  <row type="3" name="Vault" pic_name="vault"/>
  <row type="4" name="Tree" pic_name="tree"/>
  <row type="7" name="Study" pic_name="study"/>
  <row type="14" name="Camp" pic_name="camp" desc="Houses heroes"/>
  <row type="15" name="Sentry" pic_name="sentry" desc="Watches"/>
  <row type="16" name="Altar" pic_name="altar" desc="Raises heroes"/>
  <row type="21" name="Fire" pic_name="fire"/>
  <row type="23" name="Throne" pic_name="throne" desc="Freezes"/>
</BuildClientInfo>)");
    std::string units = "<rows>\n";
    int unit = 1;
    // The first element spells out std::pair so that the list's type can be deduced; the others
    // convert to it. Levels start at 0 because throne 97 is stored at level 0, and run to 6, the
    // altar's top, giving 7 rows per type.
    for (const auto& [kind, record] : {std::pair{kLobby, 10301},
                                       {kVault, 20101},
                                       {kWorkshop, 20101},
                                       {kSpecialPanelsHeroCamp, 20101},
                                       {kSentry, 20101},
                                       {kAltar, 20101},
                                       {kKing, 20101}})
        for (int level = 0; level <= 6; ++level)
            units += "  <row id=\"" + std::to_string(unit++) + "\" type=\"" + std::to_string(kind) +
                     "\" level=\"" + std::to_string(level) + "\" ins_id=\"0\" unit_type_id=\"" +
                     std::to_string(record) + "\"/>\n";
    bundle.write("data/config/BuildingUnit.xml", units + "</rows>\n");
    // What a new lobby level allows shows as the difference between neighbouring rows: from 2 to 3
    // build_coffers goes from 2 to 3 and build_gold_ore appears, while wall stays at 1.
    bundle.write("data/config/table/BuildNumLimit.xml", R"(<BuildNumLimit>
  <row id="1" build_coffers="1"/>
  <row id="2" build_coffers="2" wall="1"/>
  <row id="3" build_gold_ore="1" build_coffers="3" build_tree="1" logging_research="1" wall="1" fire_tower="1" king="1"/>
</BuildNumLimit>)");
    bundle.write("data/config/HeroClient.xml", R"(<heroes>
  <hero id="101" name="Ranger" pic_name="ranger"/>
  <hero id="102" name="Mage" pic_name="mage"/>
</heroes>)");
    bundle.write("data/config/string/_index.xml", R"(<files>
  <file name="notices"/>
  <file name="panels"/>
</files>)");
    // One-letter values keep the expected texts in the tests short and show which string was put
    // where.
    bundle.write("data/config/string/panels.xml", R"(<strings>
  <string name="level_title" value="T"/>
  <string name="level_up_to" value="U"/>
  <string name="level" value="V"/>
  <string name="build_king_upgrade_lobbylimit" value="Upgrade the lobby for the throne"/>
</strings>)");

    writePicture(sandbox, "layout/layoutpic/c_btn_xinbaise1.png", 8, 8, Rgba{255, 255, 255, 255});
    // The bar pictures are 50 x 4, the size barPixel relies on. This one and the fangge3 picture
    // are both green, so a pixel can't tell those two apart.
    writePicture(sandbox, "layout/layoutpic/c_shujutiao_lvsetiao_fangge.png", 50, 4, kGreen);
    writePicture(sandbox, "layout/layoutpic/c_shujutiao_huangsetiao_fangge.png", 50, 4, kYellow);
    writePicture(sandbox, "layout/layoutpic/c_shujutiao_lvsetiao_fangge1.png", 50, 4, kStage2);
    writePicture(sandbox, "layout/layoutpic/c_shujutiao_lvsetiao_fangge2.png", 50, 4, kStage3);
    writePicture(sandbox, "layout/layoutpic/c_shujutiao_lvsetiao_fangge3.png", 50, 4, kGreen);
    writePicture(sandbox, "layout/layoutpic/c_zd_zi.png", 12, 12, Rgba{128, 0, 128, 255});
    // Each file name is a hero's pic_name from HeroClient.xml followed by "1.png".
    for (const char* portrait : {"ranger1.png", "mage1.png"})
        writePicture(sandbox, portrait, 6, 6, Rgba{200, 100, 0, 255});
    sandbox.bundle().write("data/fonts/box.fnt", panel_layouts::bitmapFont());
    writePicture(sandbox, "fonts/box.png", 4, 8, Rgba{255, 255, 255, 255});
}

void SpecialPanelsTest::panel(const std::string& layout, const std::string& className,
                              const std::vector<std::string>& names, const std::string& close,
                              const std::string& upgrade) {
    // The extra node goes in front of the last closing brace, which has to be the one ending the
    // root node; that makes the box the root's last child.
    std::string description = panel_layouts::panelLayout(className, names, close, upgrade);
    // The panel box, so that a touch away from the centre falls outside.
    description.insert(description.rfind('}'),
                       " node CCNode { integer tag 9999 size contentSize 10 10 0 }\n");
    writeLayout("layout/interface/" + layout + ".ccbi", description);
}

void SpecialPanelsTest::SetUp() {
    // The base fixture is set up first, since the steps below build on it.
    BuildingScreensTest::SetUp();
    heroData.emplace();
    heroData->load();
    const std::string close = "mOnClickedClose", upgrade = "mOnClickedUpgrade";
    panel("dt", "LobbyInfoLayer",
          {"mTitle", "mIcon", "mGold", "mGoldBG", "mHP", "mHPBG", "mDesc", "mMeatBar", "mMeatIcon"},
          close);
    panel("dtsj", "LobbyUpgradeLayer",
          {"mTitle", "mIcon", "mCostTime", "mGold", "mGoldBG", "mHP", "mHPBG", "mCost", "mCostType",
           "mBtn", "mMeatBar", "mMeatIcon", "mNB", "mPlayerLevel", "mHeroLevel"},
          close, upgrade);
    panel("yxjt_xg", "AltarInfoLayer",
          {"mTitle", "mGold", "mGoldBG", "mHeroNum", "mHeroNumBG", "mIcon", "mDesc"}, close);
    panel("yxjtsj_xg", "AltarUpgradeLayer",
          {"mTitle", "mGold", "mGoldBG", "mHero", "mHeroBG", "mDesc", "mCostTime", "mCostType",
           "mCost", "mBtn", "mIcon", "mLobbyLevel"},
          close, upgrade);
    panel("yxyd_xg", "HeroCampInfoLayer",
          {"mTitle", "mIcon", "mGold", "mGoldBG", "mGene", "mGeneBG", "mHP", "mHPBG", "mSV"},
          close);
    panel("yxydsj", "HeroCampUpgradeLayer",
          {"mTitle", "mIcon", "mCostTime", "mGold", "mGoldBG", "mGene", "mGeneBG", "mHP", "mHPBG",
           "mDesc", "mCost", "mLobbyLevel", "mCostType", "mBtn"},
          close, upgrade);
    panel("bfwz", "FrozenThroneInfoLayer", {"mTitle", "mIcon", "mHP", "mHPBG", "mDesc"}, close);
    panel("bfwzsj", "FrozeThroneUpgradeLayer",
          {"mTitle", "mIcon", "mCostTime", "mGoldBG", "mHPNum", "mHPBG", "mDesc", "mCost",
           "mLobbyLevel", "mCostType", "mBtn"},
          close, upgrade);
    // The sentry panel's close handler is spelled without the leading "m", so the shared close
    // name can't be used here.
    panel("lwt", "SentryInfoLayer",
          {"mTitle", "mHp", "mHPBack", "mIcon", "mDesc", "yxsm", "mLevel", "mHeroIcon", "mImage",
           "mElite"},
          "OnClickedClose");
    writeLayout("layout/common/dt_Bat_xg.ccbi", R"(node BuildPicture {
 size contentSize 90 60 0
 node CCSprite root mPicture { }
 node CCLabelTTF root mText { fontName fontName "DejaVu Sans" scaledFloat fontSize 8 0 text string "" }
 node CCLabelTTF root mNew { fontName fontName "DejaVu Sans" scaledFloat fontSize 8 0 text string "N" }
})");
    // mElite starts hidden, so a test that finds it visible knows the code turned it on. mLevel
    // needs the bitmap font written in the constructor.
    writeLayout("layout/common/yxyd_btn_xg.ccbi", R"(node SmallHeroHead {
 size contentSize 100 100 0
 node CCSprite root mIcon { }
 node CCSprite root mElite { check visible 0 }
 node CCSprite root mPad { }
 node CCScale9Sprite root mQtBG { spriteFrame spriteFrame "" "layout/layoutpic/c_btn_xinbaise1.png" }
 node CCLabelBMFont root mLevel { fntFile fntFile "fonts/box.fnt" text string "" }
})");

    s_building_info lobby = at(kLobbyId, kLobby, 2, 20, 20);
    // At level 2 the lobby's capacity is 2000, so 300 fills 15 percent of it.
    lobby.meat = 300;
    tagHero ranger = tagHero::make(kRanger);
    ranger.quality = 3;
    ranger.starLevel = 5;
    ranger.elite = 1;
    // The post holds the sentry's building id and the assignment marks the hero as guarding;
    // together they tie the ranger to sentry 90 and leave sentry 91 bare.
    ranger.post = kSentryId;
    ranger.assignment = tagHero::kGuardingPost;
    tagHero mage = tagHero::make(kMage);
    mage.quality = 2;
    mage.starLevel = 4;
    mage.elite = 1;
    mage.assignment = 2;  // staying in the hero camp
    s_building_info vault = at(kVaultId, kVault, 1, 24, 20);
    vault.gold = 100;
    // Altar 72 is the case of a lobby that is too low: its next level, 6, asks for lobby level 9
    // while the lobby stands at 2. Altar 71 asks only for 1, and altar 73 has no further row.
    arrive({lobby, vault, at(kWorkshopId, kWorkshop, 1, 10, 20),
            at(kWorkshopId + 1, kWorkshop, 1, 12, 20), at(kWorkshopId + 2, kWorkshop, 1, 14, 20),
            at(kWorkshopId + 3, kWorkshop, 1, 16, 20), at(70, kAltar, 1, 10, 10),
            at(71, kAltar, 2, 12, 10), at(72, kAltar, 5, 14, 10), at(73, kAltar, 6, 16, 10),
            at(kCampId, kSpecialPanelsHeroCamp, 2, 18, 10), at(kSentryId, kSentry, 2, 22, 10),
            at(kBareSentryId, kSentry, 2, 24, 10), at(95, kKing, 3, 26, 10),
            at(96, kKing, 1, 28, 10), at(97, kKing, 0, 30, 10)},
           {ranger, mage, tagHero::make(kNameless)});
}

void SpecialPanelsTest::TearDown() {
    // The base goes first, so the hero data still exists while the screens are being torn down.
    BuildingScreensTest::TearDown();
    heroData.reset();
}

void SpecialPanelsTest::openPanel(uint32_t id, ScreenOpeners::BuildingPanel which) {
    openScreen(screenOpeners().openBuildingPanel, "building panel", kindOf(id),
               static_cast<int32_t>(id), which);
}

int32_t SpecialPanelsTest::kindOf(uint32_t id) const {
    const s_building_info* building = PlayerState::instance()->findBuilding(id);
    // An id without a building yields -1, which openPanel passes on to the opener as the kind.
    return building ? building->kind : -1;
}

void SpecialPanelsTest::rewriteTable(const std::string& path, const std::string& content) {
    sandbox.bundle().write("data/" + path, content);
    // Clearing before loading makes the new content replace the old rows instead of adding to
    // them. Only the building data is read again; a changed hero table would not be noticed.
    buildingData->clear();
    buildingData->load();
}

void SpecialPanelsTest::settle(PopLayer* popup) {
    for (int i = 0; i < 20; ++i) frames->step();
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_FLOAT_EQ(popup->getScale(), popup->getSavedScale());
}

Rgba SpecialPanelsTest::barPixel(CCNode* background, float share) {
    // Starts 2 pixels above the background's lower edge, the middle of a 4 pixel high bar. The
    // offset is added in world space, so it holds only while the background is drawn at scale 1. A
    // share of 0.5 reads 25 pixels from the left; a share of 1 lands just past the last column,
    // 49.
    const CCPoint origin = background->convertToWorldSpace(CCPoint(0, 2));
    return gl.readPixel(static_cast<int>(origin.x + 50 * share), static_cast<int>(origin.y));
}

void SpecialPanelsTest::press(CCNode* popup, int tag) {
    // Sends the event straight to the button, so neither its position nor touch handling is
    // exercised. The cast is unchecked: the tag must belong to a direct child of the popup that is
    // a control button, such as 1 for close or 2 for upgrade.
    static_cast<CCControlButton*>(popup->getChildByTag(tag))
        ->sendActionsForControlEvents(CCControlEventTouchUpInside);
}
