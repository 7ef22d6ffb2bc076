/*
 * Pins down a date and time held in one 32-bit word and the arithmetic on it. Cases are written as
 * plain Date values, which pack turns into words, and the stream operator prints the dates of a
 * failing case. The tables cover adding seconds, the distance and order of two times, and the
 * weekday. The last tests compare the clock reading with localtime_r and feed in bit patterns that
 * are no real date.
 */
#include "game/foundation/tagDWORDTime.h"

#include <ctime>
#include <ostream>

#include <gtest/gtest.h>

namespace {

struct Date {
    int year, month, day, hour, minute, second;
};

std::ostream& operator<<(std::ostream& out, const Date& d) {
    return out << d.year << '-' << d.month << '-' << d.day << ' ' << d.hour << ':' << d.minute
               << ':' << d.second;
}

tagDWORDTime pack(const Date& d) {
    return tagDWORDTime(d.year, d.month, d.day, d.hour, d.minute, d.second);
}

TEST(TagDWORDTime, PacksTheFieldsFromTheYearDownToTheSecond) {
    const tagDWORDTime t(2013, 12, 31, 23, 59, 58);
    // Six bits hold the years since 2000, then four the month, five each the day and hour, six
    // each the minute and second. With the year on top, a later valid date is also a larger
    // number.
    EXPECT_EQ(t.value(), 13u << 26 | 12u << 22 | 31u << 17 | 23u << 12 | 59u << 6 | 58u);
    // The getter gives the stored 13, though the constructor took 2013.
    EXPECT_EQ(t.year(), 13);
    EXPECT_EQ(t.month(), 12);
    EXPECT_EQ(t.day(), 31);
    EXPECT_EQ(t.hour(), 23);
    EXPECT_EQ(t.minute(), 59);
    EXPECT_EQ(t.second(), 58);
    EXPECT_EQ(tagDWORDTime::fromValue(t.value()), t);
}

TEST(TagDWORDTime, AddSecondsCrossesMonthAndYearEnds) {
    struct Case {
        Date from;
        uint32_t seconds;
        Date to;
    };
    // 23:59:00 plus 120 seconds is 00:01:00 of the next day, here also the next month. The 366-day
    // case lands on 1 January only if the leap day of 2012 is counted.
    const Case cases[] = {
        {{2013, 1, 31, 23, 59, 0}, 120, {2013, 2, 1, 0, 1, 0}},
        {{2012, 2, 28, 0, 0, 0}, 86400, {2012, 2, 29, 0, 0, 0}},  // leap year
        {{2013, 2, 28, 0, 0, 0}, 86400, {2013, 3, 1, 0, 0, 0}},
        {{2013, 12, 31, 23, 59, 59}, 1, {2014, 1, 1, 0, 0, 0}},
        {{2012, 12, 31, 0, 0, 0}, 86400, {2013, 1, 1, 0, 0, 0}},
        {{2012, 1, 1, 0, 0, 0}, 366u * 86400, {2013, 1, 1, 0, 0, 0}},
        {{2013, 4, 30, 12, 0, 0}, 0, {2013, 4, 30, 12, 0, 0}},
        {{2013, 6, 15, 10, 20, 30}, 3600 + 60 + 1, {2013, 6, 15, 11, 21, 31}},
    };
    for (const auto& c : cases) {
        tagDWORDTime out;
        tagDWORDTime::addSeconds(out, pack(c.from), c.seconds);
        EXPECT_EQ(out, pack(c.to)) << c.from << " + " << c.seconds;
        tagDWORDTime same = pack(c.from);  // out may be the input itself
        tagDWORDTime::addSeconds(same, same, c.seconds);
        EXPECT_EQ(same, pack(c.to)) << c.from << " + " << c.seconds;
    }
}

TEST(TagDWORDTime, SecondsAfterAndCompare) {
    struct Case {
        Date a, b;
        uint32_t after;
        int32_t compare;
    };
    // When a is the earlier time, secondsAfter stops at 0 and compare gives -1, not the negative
    // distance. From 28 February to 1 March is two days in 2012 but one in 2013.
    const Case cases[] = {
        {{2013, 2, 1, 0, 1, 0}, {2013, 1, 31, 23, 59, 0}, 120, 120},
        {{2013, 5, 5, 5, 5, 5}, {2013, 5, 5, 5, 5, 5}, 0, 0},
        {{2013, 1, 31, 23, 59, 0}, {2013, 2, 1, 0, 1, 0}, 0, -1},  // a earlier
        {{2012, 3, 1, 0, 0, 0}, {2012, 2, 28, 0, 0, 0}, 2 * 86400, 2 * 86400},
        {{2013, 3, 1, 0, 0, 0}, {2013, 2, 28, 0, 0, 0}, 86400, 86400},
        {{2013, 1, 1, 0, 0, 0}, {2012, 1, 1, 0, 0, 0}, 366 * 86400, 366 * 86400},
        {{2014, 1, 1, 0, 0, 0}, {2013, 1, 1, 0, 0, 0}, 365 * 86400, 365 * 86400},
        {{2014, 1, 1, 0, 0, 0}, {2013, 12, 31, 23, 59, 59}, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tagDWORDTime::secondsAfter(pack(c.a), pack(c.b)), c.after) << c.a << " / " << c.b;
        EXPECT_EQ(tagDWORDTime::compare(pack(c.a), pack(c.b)), c.compare) << c.a << " / " << c.b;
    }
}

TEST(TagDWORDTime, Weekday) {
    struct Case {
        Date d;
        int weekday;
    };
    // Counting starts at 0 for Sunday, so Saturday is 6. 2063 is the last year that six bits can
    // hold.
    const Case cases[] = {
        {{2000, 1, 1, 0, 0, 0}, 6},                                   // Saturday
        {{2012, 2, 29, 0, 0, 0}, 3},     {{2012, 3, 1, 0, 0, 0}, 4},  // Thursday
        {{2013, 1, 1, 0, 0, 0}, 2},                                   // Tuesday
        {{2013, 12, 31, 23, 59, 59}, 2}, {{2014, 1, 1, 0, 0, 0}, 3}, {{2063, 12, 31, 0, 0, 0}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(tagDWORDTime::weekday(pack(c.d)), c.weekday) << c.d;
}

TEST(TagDWORDTime, NowIsTheLocalTimeAsTheServerWouldSendIt) {
    // The clock is read on both sides of now(); only when the two readings agree is it certain
    // which second now() saw. Otherwise the attempt is repeated.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const tagDWORDTime now = tagDWORDTime::now();
        if (std::time(nullptr) != before) continue;  // the second turned meanwhile
        std::tm local{};
        localtime_r(&before, &local);
        // tm_year counts from 1900, so 113 % 100 gives 13 and then 2013; tm_mon starts at 0.
        EXPECT_EQ(now, tagDWORDTime(2000 + local.tm_year % 100, local.tm_mon + 1, local.tm_mday,
                                    local.tm_hour, local.tm_min, local.tm_sec));
        return;
    }
    FAIL() << "the clock kept turning";
}

TEST(TagDWORDTime, CorruptValuesFromTheServerStayDefined) {
    // Month 15, day 31, hour 31, minute and second 63 in year 63; and all zero bits.
    const tagDWORDTime worst = tagDWORDTime::fromValue(0xFFFFFFFFu);
    const tagDWORDTime zero = tagDWORDTime::fromValue(0);
    EXPECT_GT(tagDWORDTime::secondsAfter(worst, zero), 0u);
    EXPECT_EQ(tagDWORDTime::compare(zero, worst), -1);
    tagDWORDTime out;
    // This sum is not compared: the call only has to return with the largest operands, and the
    // next one overwrites out.
    tagDWORDTime::addSeconds(out, worst, 0xFFFFFFFFu);
    tagDWORDTime::addSeconds(out, zero, 1);  // day 0 counts from the start of the year
    EXPECT_EQ(out, tagDWORDTime(2000, 1, 1, 0, 0, 0));
    EXPECT_GE(tagDWORDTime::weekday(worst), 0);
    EXPECT_LT(tagDWORDTime::weekday(worst), 7);
}

}  // namespace
