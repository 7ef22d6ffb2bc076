/*
 * Checks the soldier table, which load() joins from a server file with types and levels and a
 * client file with names and display data. Types count from 1 in the server file and from 0 in the
 * table, so look-ups use the zero-based number. The tests cover the join, the types left out, the
 * cost and time of a level, unlocking by armory level, and renaming by language.
 */
#include "game/data/SoldierData.h"

#include <gtest/gtest.h>

#include "game/data/LanguageDirectory.h"
#include "tests/game/data/ConfigSandbox.h"

namespace {

class SoldierTable : public ConfigSandbox {
protected:
    // Empty at the start of each test, because googletest builds a new fixture object for each
    // one.
    SoldierData table;
};

TEST_F(SoldierTable, TheServerFilesOneBasedTypeMeetsTheClientFilesZeroBasedType) {
    table.load();
    ASSERT_TRUE(table.loaded());
    const SoldierInfo* barbarian = table.find(0);
    ASSERT_NE(barbarian, nullptr);
    EXPECT_EQ(barbarian->type, 0);
    EXPECT_EQ(barbarian->name, "野蛮人");
    EXPECT_EQ(barbarian->pic_name, "barbarian.png");
    EXPECT_EQ(barbarian->desc, "近战");
    EXPECT_EQ(barbarian->target_type, 2);
    EXPECT_EQ(barbarian->damage_type, 3);
    EXPECT_EQ(barbarian->speed, 90);
    // Two rows give two levels; the first row says what unlocks the type.
    EXPECT_EQ(barbarian->levelCount(), 2);
    EXPECT_EQ(barbarian->armory_level, 1);
    EXPECT_EQ(barbarian->weight, 1);

    const SoldierInfo* archer = table.find(1);
    EXPECT_EQ(archer->name, "弓箭手");
    EXPECT_EQ(archer->target_type, 1);
    EXPECT_EQ(archer->damage_type, 1);
    EXPECT_EQ(archer->speed, 60);
    // Type 2 stays in the table without a client row; only its name is empty.
    EXPECT_EQ(table.find(2)->name, "");  // no client row
}

TEST_F(SoldierTable, TypesOutsideTheTwelveArePassedOver) {
    table.load();
    EXPECT_EQ(table.soldiers().size(), 3u);
    EXPECT_EQ(table.find(-1), nullptr);  // "type" 0
    EXPECT_EQ(table.find(12), nullptr);  // "type" 13
}

TEST_F(SoldierTable, LevelLookUpsAnswerTheLevelOrZero) {
    table.load();
    struct Case {
        int type;
        int level;
        int cost;
        int time;
    };
    // Type 0 has levels 1 and 2, so levels 0 and 3 answer 0, as does type 7, which has no entry.
    const Case cases[] = {
        {0, 1, 25, 20}, {0, 2, 40, 25}, {2, 1, 100, 60}, {0, 0, 0, 0}, {0, 3, 0, 0}, {7, 1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.levelCost(c.type, c.level), c.cost) << c.type << "/" << c.level;
        EXPECT_EQ(table.createTime(c.type, c.level), c.time) << c.type << "/" << c.level;
    }
}

TEST_F(SoldierTable, MaxUnlockedTypeIsTheLastTypeTheArmoryLevelReaches) {
    table.load();  // types 0, 1, 2 unlock at armory levels 1, 3, 5
    // Armory level 4 reaches the types unlocked at 1 and 3 but not at 5, so the answer is type 1.
    // Level 0 reaches none and still answers 0, the same as level 1.
    const std::pair<int, int> cases[] = {{3, 1}, {0, 0}, {1, 0}, {4, 1}, {5, 2}, {30, 2}};
    for (const auto& [armory, type] : cases)
        EXPECT_EQ(table.maxUnlockedType(armory), type) << armory;
}

TEST_F(SoldierTable, TheLanguageFileRenamesAndClearEmpties) {
    // Chosen before load(), which takes the names from the language file; the speed stays 90.
    setLanguageDirectory(languageDirectoryOf(2));
    table.load();
    EXPECT_EQ(table.find(0)->name, "Barbarian");
    EXPECT_EQ(table.find(0)->speed, 90);
    table.clear();
    EXPECT_FALSE(table.loaded());
    EXPECT_EQ(table.find(0), nullptr);
    EXPECT_EQ(table.maxUnlockedType(10), 0);
}

}  // namespace
