/*
 * Checks the running score of a battle, kept as counts of destroyed buildings and turned into
 * percent and stars. onBuildingDestroyed counts and sets the changed flag; update computes from
 * the counts only while that flag is set, and clears it. States a battle must not reach, such as
 * the main building falling twice, are expected to trap.
 */
#include "game/battle/BattleScore.h"

#include <gtest/gtest.h>

#include "tests/support/Traps.h"

namespace {

struct Case {
    const char* what;
    int32_t total;
    bool hasMain;
    bool mainDestroyed;
    int others;  // other buildings destroyed
    int32_t percent;
    int32_t stars;
};

BattleScore play(const Case& c) {
    BattleScore score;
    score.hasMainBuilding = c.hasMain;
    score.buildingsTotal = c.total;
    if (c.mainDestroyed) score.onBuildingDestroyed(true);
    for (int i = 0; i < c.others; ++i) score.onBuildingDestroyed(false);
    score.update();
    return score;
}

}  // namespace

TEST(BattleScore, DestroyedBuildingsGivePercentAndStars) {
    // Percent is rounded down: 1 of 3 gives 33. There is a star each for the main building, for
    // half of the buildings and for all of them, so two of four without a main building give 50
    // and one star. Five reports for two buildings count as two.
    const Case cases[] = {
        {"main and two of five", 5, true, true, 2, 60, 2},
        {"two of five, main standing", 5, true, false, 2, 40, 0},
        {"half without a main building", 4, false, false, 2, 50, 1},
        {"main alone of three", 3, true, true, 0, 33, 1},
        {"everything", 4, true, true, 3, 100, 3},
        {"more destroyed than counted stops at the total", 2, false, false, 5, 100, 2},
        {"nothing counted", 0, false, false, 3, 0, 0},
        {"nothing destroyed", 6, true, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const BattleScore score = play(c);
        EXPECT_EQ(c.percent, score.percent) << c.what;
        EXPECT_EQ(c.stars, score.stars) << c.what;
        EXPECT_LE(score.buildingsDestroyed, c.total) << c.what;
        EXPECT_FALSE(score.changed) << c.what;
    }
}

TEST(BattleScore, UpdatesOnlyAfterAChange) {
    BattleScore score;
    score.buildingsTotal = 2;
    score.buildingsDestroyed = 1;
    score.update();
    EXPECT_EQ(0, score.percent) << "no building reported destroyed yet";

    score.onBuildingDestroyed(false);
    EXPECT_TRUE(score.changed);
    EXPECT_EQ(0, score.percent) << "stale until updated";
    score.update();
    EXPECT_EQ(100, score.percent);
    EXPECT_EQ(2, score.stars);
}

TEST(BattleScore, MainBuildingDestroyedTwiceTraps) {
    BattleScore score;
    score.hasMainBuilding = true;
    score.buildingsTotal = 5;
    score.onBuildingDestroyed(true);
    EXPECT_TRAPS(score.onBuildingDestroyed(true));
}

TEST(BattleScore, MainBuildingOfAVillageWithoutOneTraps) {
    BattleScore score;
    score.buildingsTotal = 5;
    EXPECT_TRAPS(score.onBuildingDestroyed(true));
}

TEST(BattleScore, ScoreOutOfRangeTraps) {
    BattleScore score;
    score.buildingsTotal = 1;
    score.buildingsDestroyed = 2;
    // Set by hand, as is the count, past onBuildingDestroyed, which would have held the count at
    // the total and set the flag itself.
    score.changed = true;
    EXPECT_TRAPS(score.update()) << "more destroyed than counted: 200 percent";
}
