/*
 * Loads the achievement table from the sandbox's configuration and checks rows looked up by id,
 * their steps, the list of ids and the titles a language file replaces. The fixture gives each
 * test its own table, which stays unloaded until the test calls load().
 */
#include "game/data/AchievementData.h"

#include <gtest/gtest.h>

#include "game/data/LanguageDirectory.h"
#include "tests/game/data/ConfigSandbox.h"

namespace {

class AchievementTable : public ConfigSandbox {
protected:
    AchievementData table;
};

TEST_F(AchievementTable, ThreeStepsWithTheirTargetsRewardsAndTexts) {
    table.load();
    const AchievementInfo* builder = table.find(20);
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(builder->title, "建造者");
    EXPECT_EQ(builder->open_limit_type, 1);
    EXPECT_EQ(builder->open_limit_param, 3);
    EXPECT_EQ(builder->hide_when_reach_max, 1);
    EXPECT_EQ(builder->hint_btn, 2);
    struct Step {
        int param;
        const char* desc;
        int type1, reward1, type2, reward2;
    };
    // A missing reward reads as type 0 and amount 0: the first step fills one of its two slots,
    // the last neither.
    const Step steps[] = {
        {10, "建造十座", 1, 5, 0, 0},  // "param1_1" is never read
        {50, "建造五十座", 3, 100, 4, 7},
        {200, "建造两百座", 0, 0, 0, 0},
    };
    for (size_t i = 0; i < 3; ++i) {
        const AchievementStep& step = builder->steps[i];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(step.param, steps[i].param);
        EXPECT_EQ(step.desc, steps[i].desc);
        EXPECT_EQ(step.rewards[0].reward_type, steps[i].type1);
        EXPECT_EQ(step.rewards[0].reward, steps[i].reward1);
        EXPECT_EQ(step.rewards[1].reward_type, steps[i].type2);
        EXPECT_EQ(step.rewards[1].reward, steps[i].reward2);
    }
    const AchievementInfo* bare = table.find(5);  // no client row
    EXPECT_EQ(bare->title, "");
    EXPECT_EQ(bare->hint_btn, 0);
    EXPECT_EQ(table.find(77), nullptr);  // client row only
}

TEST_F(AchievementTable, CollectIdsReplacesTheListWithTheIdsInAscendingOrder) {
    table.load();
    std::vector<int32_t> ids = {1, 2, 3};
    table.collectIds(ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{5, 20}));
    // The list still holds 5 and 20 here, so an empty table must empty it too, not leave it alone.
    table.clear();
    table.collectIds(ids);
    EXPECT_TRUE(ids.empty());
}

TEST_F(AchievementTable, TheLanguageFileRetitles) {
    // Set before load(), whose result is checked: the title changes while the step's text stays as
    // it was.
    setLanguageDirectory(languageDirectoryOf(2));
    table.load();
    EXPECT_EQ(table.find(20)->title, "Builder");
    EXPECT_EQ(table.find(20)->steps[0].desc, "建造十座");
}

}  // namespace
