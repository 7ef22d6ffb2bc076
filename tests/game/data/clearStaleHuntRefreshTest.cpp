/*
 * Checks when a stored hunt refresh time is wiped from a player record: each case writes a time,
 * runs the cleanup for a given now and looks whether the field is still nonzero. What counts is
 * whether a Monday 00:00 lies between the two times, not how many hours passed.
 */
#include "game/data/clearStaleHuntRefresh.h"

#include <gtest/gtest.h>

#include "game/data/PlayerRecord.h"
#include "game/foundation/tagDWORDTime.h"

namespace {

// 2013-05-13 was a Monday.
TEST(clearStaleHuntRefresh, ARefreshLastsUntilTheNextMondayMidnightHoweverLateTheCheck) {
    struct Case {
        tagDWORDTime refreshed;
        tagDWORDTime now;
        bool kept;
    };
    // Rows one and two share a refresh at Sunday 23:00: at 23:59:59 it stands, one second later it
    // is gone.
    const Case cases[] = {
        {{2013, 5, 12, 23, 0, 0}, {2013, 5, 12, 23, 59, 59}, true},  // Sunday, same day
        {{2013, 5, 12, 23, 0, 0}, {2013, 5, 13, 0, 0, 0}, false},    // Monday's midnight
        {{2013, 5, 12, 23, 0, 0}, {2013, 5, 15, 10, 0, 0}, false},   // checked days later
        {{2013, 5, 13, 0, 0, 0}, {2013, 5, 19, 23, 0, 0}, true},     // made on Monday
        {{2013, 5, 14, 8, 0, 0}, {2013, 5, 20, 0, 0, 1}, false},     // the next Monday
        {{2013, 5, 6, 8, 0, 0}, {2013, 5, 26, 12, 0, 0}, false},     // weeks old
    };
    for (const Case& c : cases) {
        PlayerRecord record;
        record.setTimeAt(PlayerRecord::kMeatHillRefreshTime, c.refreshed);
        clearStaleHuntRefresh(record, c.now);
        EXPECT_EQ(record.u32At(PlayerRecord::kMeatHillRefreshTime) != 0, c.kept)
            << c.now.day() << " " << c.now.hour();
    }
}

}  // namespace
