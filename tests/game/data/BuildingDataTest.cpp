/*
 * Loads the building table from the config files of a sandbox and checks what its look-ups answer
 * for present, absent and damaged data. Level rows, upgrade rows, texts and number limits are
 * joined during load, with the level rows deciding which types exist. Callers count levels from 1,
 * while the stored levels start at index 0. Some tests choose a language or change a file first,
 * which has to happen before load to have an effect. The last test reads the buff table from the
 * same sandbox.
 */
#include "game/data/BuildingData.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/data/BuffData.h"
#include "game/data/LanguageDirectory.h"
#include "tests/game/data/ConfigSandbox.h"

namespace {

class BuildingTable : public ConfigSandbox {
protected:
    BuildingData table;
};

TEST_F(BuildingTable, EachRowOfATypeIsTheNextLevelWithItsTexts) {
    table.load();
    ASSERT_TRUE(table.loaded());
    const BuildingTypeInfo* barracks = table.find(10);
    ASSERT_NE(barracks, nullptr);
    EXPECT_EQ(barracks->type, 10);
    EXPECT_EQ(barracks->levelCount(), 3);
    // Index 0 is level 1, so the damage of 9 at index 2 belongs to level 3, the last one.
    EXPECT_EQ(barracks->levels[0].damage, 5);
    EXPECT_EQ(barracks->levels[2].damage, 9);
    EXPECT_EQ(barracks->name, "兵营");
    EXPECT_EQ(barracks->pic_name, "barracks.png");
    EXPECT_EQ(barracks->desc, "");
    EXPECT_EQ(table.find(1)->levelCount(), 2);
    EXPECT_EQ(table.find(1)->desc, "村庄的中心");
    EXPECT_EQ(table.find(99), nullptr);  // texts alone make no type
}

TEST_F(BuildingTable, AbsentColumnsTakeTheirDefaults) {
    table.load();
    // findLevel takes the level as callers count it: this is the entry at index 1 of type 10.
    const BuildingLevelInfo* level = table.findLevel(10, 2);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->max_hp, 1);
    EXPECT_EQ(level->operate_money_type, -1);
    EXPECT_EQ(level->max_reserve, 0);
    EXPECT_TRUE(level->move);
    EXPECT_TRUE(level->combat);
    // The mine shows the other side: its values differ from the defaults above, 0 instead of -1
    // and false for both flags, so a default must not overwrite what a row states.
    const BuildingLevelInfo* mine = table.findLevel(2, 1);
    EXPECT_EQ(mine->operate_money_type, 0);
    EXPECT_FALSE(mine->move);
    EXPECT_FALSE(mine->combat);
}

TEST_F(BuildingTable, UpgradeRowsFillTheLevelTheyNameAndRowsOutsideThemArePassedOver) {
    table.load();
    const BuildingTypeInfo& barracks = *table.find(10);
    // Level 2 is at index 1. The upgrade row that names type 10 and level 2 supplies the values
    // checked here.
    const BuildingLevelInfo& second = barracks.levels[1];
    EXPECT_EQ(second.upgrade_money_type, 1);
    EXPECT_EQ(second.consume, 500);
    EXPECT_EQ(second.lobby_level, 2);
    EXPECT_EQ(second.uplevel_time, 60);
    EXPECT_EQ(second.hero_level, 3);
    EXPECT_EQ(second.player_level, 4);
    EXPECT_EQ(second.hero_quality, 5);
    EXPECT_EQ(second.hero_supergod, 6);
    // Levels 0 and 4 of a three-level type are not in the table: nothing else changed.
    EXPECT_EQ(barracks.levels[0].consume, 0);
    EXPECT_EQ(barracks.levels[2].consume, 0);
    EXPECT_EQ(barracks.levels[0].upgrade_money_type, 0);
}

TEST_F(BuildingTable, LookUpsAnswerTheLevelOrTheAbsentValue) {
    table.load();
    struct Case {
        int type;
        int level;
        int maxHp;
        int cost;
        int lobby;
        int time;
        bool combat;
        int perHour;
    };
    // The absent value is 0 for the numbers but true for combat, so an unknown building counts as
    // taking part. The output is held per second and multiplied by 3600: 0.25 gives 900. Level 0
    // is a special case that reads level 1, whereas -1 and 4 find nothing.
    const Case cases[] = {
        {10, 2, 1, 500, 2, 60, true, 0},      {10, 1, 300, 0, 0, 0, true, 0},
        {1, 0, 2000, 100, 0, 0, true, 0},      // level 0 reads level 1
        {2, 1, 400, 0, 0, 0, false, 900},      // 0.25 per second
        {10, 3, 500, 0, 0, 0, true, INT_MAX},  // an output no integer holds is bounded
        {10, 4, 0, 0, 0, 0, true, 0},          // beyond the level count
        {10, -1, 0, 0, 0, 0, true, 0},        {77, 1, 0, 0, 0, 0, true, 0},  // absent type
    };
    for (const Case& c : cases) {
        // Names the type and level in the failure messages of the six checks below, which would
        // otherwise not tell which case failed.
        SCOPED_TRACE(testing::Message() << "type " << c.type << " level " << c.level);
        EXPECT_EQ(table.maxHp(c.type, c.level), c.maxHp);
        EXPECT_EQ(table.upgradeCost(c.type, c.level), c.cost);
        EXPECT_EQ(table.requiredLobbyLevel(c.type, c.level), c.lobby);
        EXPECT_EQ(table.upgradeTime(c.type, c.level), c.time);
        EXPECT_EQ(table.inCombat(c.type, c.level), c.combat);
        EXPECT_EQ(table.outputPerHour(c.type, c.level), c.perHour);
    }
    EXPECT_EQ(table.maxReserve(1, 2), 2000);
    EXPECT_EQ(table.maxReserve(77, 1), 0);
}

TEST_F(BuildingTable, NumberLimitsAreReadByLobbyLevelAndKind) {
    table.load();
    ASSERT_EQ(table.numberLimits().size(), 3u);
    struct Case {
        int lobbyLevel;
        int kind;
        int limit;
    };
    // Both keys are tried below and above their range. The answer there is 0, the same as for a
    // kind without a column, so a caller cannot tell an unknown key from a limit of none.
    const Case cases[] = {
        {3, 8, 50},  {2, 8, 25}, {1, 2, 1},  {3, 23, 1},  // "wall", "build_gold_ore", "king"
        {3, 1, 0},                                        // the lobby has no column
        {0, 8, 0},   {4, 8, 0},  {-1, 2, 0},              // no such lobby row
        {3, 103, 0}, {3, -1, 0},                          // no such kind
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.numberLimit(c.lobbyLevel, c.kind), c.limit)
            << "lobby " << c.lobbyLevel << " kind " << c.kind;
    // The rows start at lobby level 1, so index 2 is level 3; the second index is the kind itself,
    // without a shift.
    EXPECT_EQ(table.numberLimits()[2][8], 50);
}

TEST_F(BuildingTable, TheLanguageFileWinsAttributeByAttribute) {
    // Chosen before load, because load is what joins the texts to the types.
    setLanguageDirectory(languageDirectoryOf(2));
    table.load();
    EXPECT_EQ(table.find(10)->name, "Barracks");
    // A language row replaces texts one by one, so the picture name is still the one found without
    // a language file.
    EXPECT_EQ(table.find(10)->pic_name, "barracks.png");
}

TEST_F(BuildingTable, ClearEmptiesAndAMissingLevelsFileLeavesOnlyTheLimits) {
    table.load();
    table.clear();
    EXPECT_FALSE(table.loaded());
    EXPECT_EQ(table.find(10), nullptr);
    EXPECT_TRUE(table.numberLimits().empty());

    // The number limits do not depend on this file, so they are read again while the types stay
    // absent.
    remove("config/table/BuildInfo.xml");
    table.load();
    EXPECT_EQ(table.find(10), nullptr);
    EXPECT_EQ(table.numberLimit(3, 8), 50);
}

// Read before the string tables, in the Chinese game: the box speaks Chinese all the same.
TEST_F(BuildingTable, ATruncatedLevelsFileIsReportedAsDamagedAMissingOneByItsReadFailure) {
    setLanguageDirectory(languageDirectoryOf(1));
    // The text breaks off within an attribute name, so type 1 stays absent although its id and
    // type were already written.
    write("config/table/BuildInfo.xml",
          "<?xml version=\"1.0\"?>\n<BuildInfo>\n  <row id=\"1001\" type=\"1\" max_res");
    table.load();
    EXPECT_EQ(table.find(1), nullptr);
    ASSERT_EQ(sandbox.alerts().size(), 1u);
    EXPECT_EQ(sandbox.alerts()[0].title, "提示");
    EXPECT_EQ(sandbox.alerts()[0].message,
              "游戏数据已损坏（config/table/BuildInfo.xml 无法读取）。 "
              "请重新安装游戏，在此之前部分数值缺失。");

    // Emptying the table does not empty the list of alerts, so the second failure is found at
    // index 1.
    table.clear();
    remove("config/table/BuildInfo.xml");
    table.load();
    ASSERT_EQ(sandbox.alerts().size(), 2u);
    EXPECT_NE(sandbox.alerts()[1].message.find("Get data from file("), std::string::npos);
}

TEST_F(ConfigSandbox, BuffsAreReadByIdWithTheFirstRowWinning) {
    BuffData buffs;
    buffs.load();
    // Two rows share id 5. The first row's values stay, and the repeated row fills in what the
    // first lacks.
    const BuffInfo* rage = buffs.find(5);
    ASSERT_NE(rage, nullptr);
    EXPECT_EQ(rage->level, 3);
    EXPECT_EQ(rage->name, "狂暴");
    EXPECT_EQ(rage->icon, "buff_rage.png");
    EXPECT_EQ(rage->common_desc, "攻击加快");
    EXPECT_EQ(rage->common_desc1, "第二行");  // only the repeated row has it
    EXPECT_EQ(buffs.find(6)->level, 1);
    EXPECT_EQ(buffs.find(7), nullptr);
    buffs.clear();
    EXPECT_EQ(buffs.find(5), nullptr);
}

}  // namespace
