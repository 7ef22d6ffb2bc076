/*
 * Checks two rules apart from any screen: how long until recruits refresh, and whether the bag
 * holds something for a given hero.
 */
#include <gtest/gtest.h>

#include "game/heroes/holdsHeroItems.h"
#include "game/heroes/recruitRefreshTime.h"
#include "tests/game/heroes/HeroScreensTest.h"

namespace {

TEST(RecruitRefreshTime, CountsToTheNextEvenHourAndTwoHoursMorePerStep) {
    struct Case {
        int steps, hour, minute, second;
        int32_t seconds;
    };
    // At step 1, 14:59:30 runs to 16:00, 3630 seconds, while 16:00:00 sharp runs on to 18:00. Step
    // 0 counts to the next even hour as well; step 2 at 15:00 adds two hours, 3600 + 7200 = 10800.
    const Case cases[] = {
        {1, 14, 59, 30, 3630}, {1, 15, 59, 30, 30},  {1, 16, 0, 0, 7200},
        {0, 15, 0, 0, 3600},   {2, 15, 0, 0, 10800},
    };
    for (const Case& c : cases) {
        const tagDWORDTime now(2014, 3, 9, c.hour, c.minute, c.second);
        const RecruitRefresh refresh = recruitRefreshTime(c.steps, now);
        EXPECT_EQ(refresh.seconds, c.seconds) << c.steps << " " << c.hour << ":" << c.minute;
        tagDWORDTime expected;
        tagDWORDTime::addSeconds(expected, now, static_cast<uint32_t>(c.seconds));
        EXPECT_EQ(refresh.time, expected);
    }
}

class HeroCardsTest : public HeroScreensTest {};

TEST_F(HeroCardsTest, OneSoulOfAnyColourIsEnoughForACardOfAHeroNotOwned) {
    EXPECT_FALSE(holdsHeroItems(14));
    items->addItem(8104, 1);  // a colour-4 soul of hero 14
    EXPECT_TRUE(holdsHeroItems(14));
    EXPECT_FALSE(holdsHeroItems(7)) << "another group's items are not the hero's";
}

}  // namespace
