/*
 * Loads a hero table and checks what its lookups answer for rows that exist, rows that are absent
 * and arguments at the edge of their range. The fixture only constructs the table, so load() has
 * to come before the lookups. Heroes 11 and 12 serve as a pair: 11 has level-up, promotion and
 * star rows, while 12 has none and shows the defaults. An absent row comes back as a null pointer,
 * an empty optional or a cost of 0, depending on the lookup.
 */
#include "game/data/HeroData.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/data/CombatUnitData.h"
#include "game/data/LanguageDirectory.h"
#include "tests/game/data/ConfigSandbox.h"

namespace {

// GoogleTest builds a new fixture for each test, so a table loaded or cleared in one test does not
// reach the next.
class HeroTable : public ConfigSandbox {
protected:
    HeroData table;
};

TEST_F(HeroTable, AHeroRowGathersItsTextsFiguresAndCosts) {
    table.load();
    ASSERT_TRUE(table.loaded());
    const HeroInfo* queen = table.find(11);
    ASSERT_NE(queen, nullptr);
    EXPECT_EQ(queen->id, 11);
    EXPECT_EQ(queen->name, "弓箭女王");  // the first of two rows of id 11
    EXPECT_EQ(queen->pic_name, "queen");
    EXPECT_EQ(queen->desc, "远程");
    EXPECT_EQ(queen->mana, 5);
    EXPECT_EQ(queen->max_mana, 30);
    EXPECT_EQ(queen->manarate, 2);
    EXPECT_EQ(queen->interval, 900);
    EXPECT_EQ(queen->param1, 7);
    EXPECT_EQ(queen->param2, -1);
    EXPECT_EQ(queen->level_yellow_num, 3);
    EXPECT_EQ(queen->item_yellow_num, 4);
    EXPECT_EQ(queen->item_id1, 501);
    EXPECT_EQ(queen->item_num1, 10);
    EXPECT_EQ(queen->item_id2, 502);
    EXPECT_EQ(queen->item_num2, 20);
    // Item, number and cost for each level-up slot: slot 1 must hold item 202, two of them, at
    // cost 2000.
    const int32_t levelUp[3][3] = {{201, 1, 1000}, {202, 2, 2000}, {203, 3, 3000}};
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(queen->levelUp[d].item_id, levelUp[d][0]) << d;
        EXPECT_EQ(queen->levelUp[d].num, levelUp[d][1]) << d;
        EXPECT_EQ(queen->levelUp[d].cost, levelUp[d][2]) << d;
    }
    EXPECT_EQ(table.find(99), nullptr);  // level-up and yellow-item rows of no hero

    // A hero with no other row keeps the values it starts with.
    const HeroInfo* king = table.find(12);
    ASSERT_NE(king, nullptr);
    // Starting values differ by field: 1 for max_mana and interval, -1 for param3 and the item
    // ids, 0 for counts and costs. A reader looking for "no item" has to test for -1, not 0.
    EXPECT_EQ(king->max_mana, 1);
    EXPECT_EQ(king->interval, 1);
    EXPECT_EQ(king->param3, -1);
    EXPECT_EQ(king->levelUp[0].item_id, -1);
    EXPECT_EQ(king->quality[2].item_id, -1);
    EXPECT_EQ(king->level_yellow_num, 0);
    EXPECT_EQ(king->item_yellow_num, 0);
    for (const HeroStarCost& star : king->stars) {
        EXPECT_EQ(star.cost, 0);
        EXPECT_EQ(star.item, -1);
    }
}

TEST_F(HeroTable, QualityAndStarStepsAnswerInTheirRangesOnly) {
    table.load();
    // Both loops share this type; in the second one, quality carries the star step. The cost is
    // compared even when present is false, so an absent step must also cost 0.
    struct Case {
        int32_t type, quality, item, num, cost;
        bool present;
    };
    const Case quality[] = {
        {11, 2, 301, 1, 10000, true}, {11, 3, 302, 2, 20000, true}, {11, 4, 303, 3, 30000, true},
        {11, 1, 0, 0, 0, false},      {11, 5, 0, 0, 0, false},      {11, INT32_MIN, 0, 0, 0, false},
        {12, 2, 0, 0, 0, false},  // no promotion row: no step at all
        {98, 2, 0, 0, 0, false},
    };
    for (const Case& c : quality) {
        const auto item = table.eliteUpItem(c.type, c.quality);
        ASSERT_EQ(item.has_value(), c.present) << c.type << "/" << c.quality;
        if (item) {
            EXPECT_EQ(item->item_id, c.item) << c.type << "/" << c.quality;
            EXPECT_EQ(item->num, c.num) << c.type << "/" << c.quality;
        }
        EXPECT_EQ(table.eliteUpCost(c.type, c.quality), c.cost) << c.type << "/" << c.quality;
    }

    // Star steps run from 1 to 9, which makes 0 and 10 the nearest misses. Step 2 exists and costs
    // 200 but names item -1, which differs from an absent step with its empty optional.
    const Case stars[] = {
        {11, 1, 401, 1, 100, true}, {11, 2, -1, 0, 200, true}, {11, 5, 405, 5, 500, true},
        {11, 9, 409, 9, 900, true}, {11, 0, 0, 0, 0, false},   {11, 10, 0, 0, 0, false},
        {12, 1, 0, 0, 0, false},  // no star row: no step at all
        {77, 1, 0, 0, 0, false},
    };
    for (const Case& c : stars) {
        const auto item = table.upStarItem(c.type, c.quality);
        ASSERT_EQ(item.has_value(), c.present) << c.type << "/" << c.quality;
        if (item) {
            EXPECT_EQ(item->item_id, c.item) << c.type << "/" << c.quality;
            EXPECT_EQ(item->num, c.num) << c.type << "/" << c.quality;
        }
        EXPECT_EQ(table.upStarCost(c.type, c.quality), c.cost) << c.type << "/" << c.quality;
    }
}

TEST_F(HeroTable, YellowLevelsAreKeyedByLevelOrLevelPlus1000) {
    table.load();
    const HeroYellowLevel* first = table.findLevelCost(5, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 5);
    EXPECT_EQ(first->cost1, 500);  // the first of two rows of id 5
    EXPECT_EQ(first->pro1, 80);
    EXPECT_EQ(first->addpro1, 5);
    EXPECT_EQ(first->cost_type2, 3);
    EXPECT_EQ(first->cost2, 20);
    EXPECT_EQ(first->pro2, 100);
    const HeroYellowLevel* second = table.findLevelCost(5, false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->id, 1005);
    EXPECT_EQ(second->cost_type1, 2);
    EXPECT_EQ(second->cost2, 0);
    EXPECT_EQ(table.findLevelCost(6, true), nullptr);
    // INT32_MAX plus 1000 does not fit into 32 bits, so the lookup has to answer null without
    // relying on that sum.
    EXPECT_EQ(table.findLevelCost(INT32_MAX, false), nullptr);
}

TEST_F(HeroTable, SkillFrequencyComesFromTheGeneratedUnitRecord) {
    CombatUnitData units;
    units.load();
    table.load();
    // Four hits give 28 mana, short of 30, so a fifth is needed.
    EXPECT_EQ(table.skillFrequency(11, 1, 1, false), 5);  // 30 mana, 7 a hit, rounded up
    EXPECT_EQ(table.skillFrequency(12, 1, 1, false), 0);  // regains none
    EXPECT_EQ(table.skillFrequency(11, 3, 1, false), 0);  // no unit row for quality 3
}

TEST_F(HeroTable, TheLanguageFileRenamesAndClearEmpties) {
    // The directory is chosen before load(), so the load brings in the second language: name and
    // desc change, pic_name does not.
    setLanguageDirectory(languageDirectoryOf(2));
    table.load();
    EXPECT_EQ(table.find(11)->name, "Archer Queen");
    EXPECT_EQ(table.find(11)->desc, "Ranged");
    EXPECT_EQ(table.find(11)->pic_name, "queen");
    table.clear();
    EXPECT_FALSE(table.loaded());
    EXPECT_EQ(table.find(11), nullptr);
    EXPECT_EQ(table.findLevelCost(5, true), nullptr);
}

}  // namespace
