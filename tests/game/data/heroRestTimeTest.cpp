/*
 * Checks the wait until a hero's missing points are back, given both as seconds and as the time
 * the rest ends.
 */
#include "game/data/heroRestTime.h"

#include <gtest/gtest.h>

namespace {

TEST(heroRestTime, PointsComeBackAtEachEvenHour) {
    struct Case {
        tagDWORDTime start;
        int32_t missing;
        int32_t seconds;
    };
    // From 13:30 the first point comes at 14:00, after 1800 s, and three more follow 7200 s apart:
    // 23400 s in all.
    const Case cases[] = {
        {{2026, 1, 5, 12, 0, 0}, 0, 0},      // fully rested
        {{2026, 1, 5, 12, 0, 0}, 1, 7200},   // a whole block
        {{2026, 1, 5, 13, 30, 0}, 1, 1800},  // the rest of the block
        {{2026, 1, 5, 13, 30, 0}, 4, 1800 + 3 * 7200},
        {{2026, 1, 5, 23, 59, 59}, 1, 1},  // across midnight
    };
    for (const Case& c : cases) {
        tagDWORDTime rested;
        // Starts at -1 so that a result of 0 proves the function wrote it.
        int32_t seconds = -1;
        heroRestTime(rested, c.missing, c.start.value(), seconds);
        EXPECT_EQ(seconds, c.seconds) << c.start.hour() << ":" << c.start.minute();
        EXPECT_EQ(tagDWORDTime::compare(rested, c.start), c.seconds);
    }
}

}  // namespace
