/*
 * Checks how the campaign table reads its XML rows and joins them: stages to groups, hunts to
 * stages, and weekdays to opening windows. The fixture loads the table while it is being
 * constructed, so a test body only queries it or clears it. Much of the checking is about rows
 * that are odd or absent, where the answer may be null, an empty list or text, no window, or a
 * trap.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/data/InstanceData.h"
#include "tests/game/data/ConfigSandbox.h"
#include "tests/support/Traps.h"

namespace {

using Ids = std::vector<int32_t>;

class InstanceTable : public ConfigSandbox {
protected:
    // The ConfigSandbox base and the table member are both constructed before this body runs, so
    // load() can rely on what the base constructor prepared.
    InstanceTable() { table.load(); }
    InstanceData table;
};

TEST_F(InstanceTable, StagesJoinTheirGroupsAndOnlyOrdinaryOnesAreListed) {
    EXPECT_EQ(table.groupInstances(1), (Ids{1, 2, 3}));
    EXPECT_EQ(table.groupInstances(2), (Ids{4, 8, 1000}));
    // A group without stages answers with an empty list, while group 9, which has no row, traps
    // below.
    EXPECT_EQ(table.groupInstances(3), Ids{});
    EXPECT_EQ(table.findInstance(5)->instanceGroup, 0) << "group 9 has no row";
    EXPECT_EQ(table.instanceCount(), 9) << "hunts, yinglingdian and id 1000 are counted";
    // Stage 5 stays listed although its group was set to 0. Stage 1000 is left out here but still
    // belongs to group 2.
    EXPECT_EQ(table.ordinaryIds(), (Ids{1, 2, 3, 4, 5, 8}));
    EXPECT_TRAPS(table.groupInstances(9));
}

TEST_F(InstanceTable, StageRowsReadTheirLootRequirementsAndArmy) {
    const InstanceRow* ford = table.findInstance(1);
    ASSERT_NE(ford, nullptr);
    EXPECT_EQ(ford->title, "Ford");
    EXPECT_EQ(ford->mapName, "ford");
    EXPECT_EQ(ford->gold, 10) << "read from \"glod\"";
    EXPECT_EQ(ford->wood, 20);
    EXPECT_EQ(ford->meat, 30);
    ASSERT_EQ(ford->army.size(), 1u) << "level3/num3 alone";
    // Slots count from 0, so the third level and num pair lands in slot 2.
    EXPECT_EQ(ford->army[0].slot, 2);
    EXPECT_EQ(ford->army[0].level, 2);
    EXPECT_EQ(ford->army[0].count, 4);

    const InstanceRow* keep = table.findInstance(3);
    EXPECT_EQ(keep->preIds, (Ids{2, 1})) << "the non-zero pre ids in order";
    EXPECT_EQ(keep->heroImage, "keep.png");
    EXPECT_EQ(keep->lobbyLevel, 6);
    EXPECT_EQ(keep->lobbyLevelCue, "lobby 6");

    const InstanceRow* two = table.findInstance(8);
    EXPECT_FALSE(two->isMeatHill) << "only 1 is true";
    EXPECT_FALSE(two->isYinglingdian);
    EXPECT_TRUE(two->army.empty()) << "num1 0 and a level without num add nothing";
    EXPECT_TRUE(table.findInstance(6)->isMeatHill);
    EXPECT_TRUE(table.findInstance(7)->isYinglingdian);
    EXPECT_EQ(table.findInstance(42), nullptr);
}

TEST_F(InstanceTable, GroupRowsListTheirRewardsInOrder) {
    const InstanceGroupRow* first = table.findGroup(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->openClose);
    ASSERT_EQ(first->rewards.size(), 3u);
    EXPECT_EQ(first->rewards[0].type, 0u);
    EXPECT_EQ(first->rewards[0].amount, 100);
    // A reward's position is not its type: the three entries here have types 0, 3 and 4, since
    // kinds the row does not give take no place.
    EXPECT_EQ(first->rewards[1].type, 3u);
    EXPECT_EQ(first->rewards[1].amount, 5);
    EXPECT_EQ(first->rewards[2].type, 4u);
    EXPECT_EQ(first->rewards[2].itemId, 6102);
    EXPECT_EQ(first->rewards[2].amount, 2);

    const InstanceGroupRow* second = table.findGroup(2);
    EXPECT_EQ(second->openGroup, 1);
    EXPECT_EQ(second->openStar, 2);
    ASSERT_EQ(second->rewards.size(), 1u) << "an item id without item_num gives no item";
    EXPECT_EQ(second->rewards[0].type, 1u);
    EXPECT_FALSE(table.findGroup(3)->openClose) << "open_close 2 is false";
}

TEST_F(InstanceTable, HuntsNameTheirStageAndAnUnknownLevelHasNone) {
    ASSERT_NE(table.meatHillFor(5), nullptr);
    EXPECT_EQ(table.meatHillFor(5)->instanceId, 6);
    EXPECT_EQ(table.meatHillFor(5)->rewardNum, 3);
    EXPECT_EQ(table.meatHillFor(6), nullptr) << "its stage 99 has no row: skipped";
    // Asked twice because a lookup that inserted a blank row on a miss would return that row the
    // second time.
    EXPECT_EQ(table.meatHillFor(7), nullptr);
    EXPECT_EQ(table.meatHillFor(7), nullptr) << "asking adds no row";
}

TEST_F(InstanceTable, WindowsFollowTheWeekdayOfTheDate) {
    struct Case {
        tagDWORDTime day;
        bool open;
        int start, end;
    };
    // Wednesday's end of 2 is put on the same date, 18 hours before the start of 20, and not on
    // Thursday.
    const Case cases[] = {
        {{2013, 5, 13, 9, 30, 7}, true, 12, 14},  // Monday
        {{2013, 5, 15, 1, 0, 0}, true, 20, 2},    // Wednesday: end below start, unchanged
        {{2013, 5, 16, 12, 0, 0}, false, 0, 0},   // Thursday: hour 25 is skipped
        {{2013, 5, 17, 12, 0, 0}, false, 0, 0},   // Friday: "open" 2 is closed
        {{2013, 5, 12, 12, 0, 0}, false, 0, 0},   // Sunday: no row
    };
    for (const Case& c : cases) {
        // Only the date of the argument counts: Monday at 09:30:07 still gives 12:00:00 to
        // 14:00:00.
        const auto window = table.meatHillWindow(c.day);
        ASSERT_EQ(window.has_value(), c.open) << c.day.day();
        if (!window) continue;
        EXPECT_EQ(window->start, tagDWORDTime(2013, 5, c.day.day(), c.start, 0, 0));
        EXPECT_EQ(window->end, tagDWORDTime(2013, 5, c.day.day(), c.end, 0, 0));
    }
    // At 23:00 the start of 8:00 is long past, yet the day's window is still returned. The hunt
    // has none on this same Sunday.
    const auto sunday = table.yinglingdianWindow({2013, 5, 12, 23, 0, 0});
    ASSERT_TRUE(sunday);
    EXPECT_EQ(sunday->start, tagDWORDTime(2013, 5, 12, 8, 0, 0));
    EXPECT_EQ(table.randPlayerTitle(201), "valley");
    EXPECT_EQ(table.randPlayerName(201), "Wanderer");
    EXPECT_EQ(table.randPlayerName(202), "");
}

TEST_F(InstanceTable, ClearEmptiesEverything) {
    table.clear();
    EXPECT_EQ(table.instanceCount(), 0);
    EXPECT_TRUE(table.ordinaryIds().empty());
    EXPECT_EQ(table.findGroup(1), nullptr);
    // Once cleared, 201 is an unknown id, which a text lookup answers with an empty string and
    // findGroup() with null.
    EXPECT_EQ(table.randPlayerTitle(201), "");
}

}  // namespace
