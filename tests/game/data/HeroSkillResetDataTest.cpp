/*
 * Checks that hero skill reset rows are loaded from XML and found by id, that an absent attribute
 * reads as 0, and that an unknown id, a cleared table and a missing file give null.
 */
#include "game/data/HeroSkillResetData.h"

#include <gtest/gtest.h>

#include "tests/game/data/ConfigSandbox.h"

namespace {

class HeroSkillResetTable : public ConfigSandbox {
protected:
    HeroSkillResetData table;
};

TEST_F(HeroSkillResetTable, RowsByIdTheFirstOfTwoStaying) {
    table.load();
    const HeroSkillResetRow* first = table.find(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(first->freeMin, 0);
    EXPECT_EQ(first->freeMax, 3);
    EXPECT_EQ(first->min, 4);
    EXPECT_EQ(first->max, 10);
    EXPECT_EQ(first->xisui, 2);
    EXPECT_EQ(first->diamond, 50);
    EXPECT_EQ(table.find(2)->diamond, 0);  // no "diamond"
    EXPECT_EQ(table.find(3), nullptr);
    table.clear();
    EXPECT_EQ(table.find(1), nullptr);
}

TEST_F(HeroSkillResetTable, AMissingFileLeavesTheTableEmpty) {
    // Removed before load(), so the load itself meets no file.
    remove("config/table/hero_skill_reset.xml");
    table.load();
    EXPECT_EQ(table.find(1), nullptr);
}

}  // namespace
