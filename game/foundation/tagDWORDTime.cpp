/*
 * Does calendar arithmetic on date-times packed in one 32-bit word. The fields are turned into
 * seconds from the start of their year; comparisons add the whole years between two values, and
 * addSeconds turns a sum back into fields. Whole years in a difference follow the Gregorian leap
 * rule, the rest the simpler one of the packed year; the two agree for 2000 to 2063, the range the
 * year field can hold.
 */
#include "game/foundation/tagDWORDTime.h"

#include <ctime>

namespace {

constexpr int kBaseYear = 2000;
constexpr int kMonthsPerYear = 12;
constexpr int64_t kTagDWORDTimeSecondsPerDay = 86400;
constexpr int64_t kTagDWORDTimeSecondsPerHour = 3600;
constexpr int64_t kTagDWORDTimeSecondsPerMinute = 60;
constexpr int kDaysPerYear = 365;
constexpr int kDaysPerLeapYear = 366;
constexpr int kDaysPerWeek = 7;
constexpr int kMonthDays[kMonthsPerYear] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The packed year's own rule: every two-digit year divisible by 4 (2000 included).
bool packedLeap(int twoDigitYear) {
    return twoDigitYear % 4 == 0;
}

bool gregorianLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int packedYearDays(int twoDigitYear) {
    return packedLeap(twoDigitYear) ? kDaysPerLeapYear : kDaysPerYear;
}

int monthDays(int month, int twoDigitYear) {
    return month == 2 && packedLeap(twoDigitYear) ? 29 : kMonthDays[month - 1];
}

// Days of the months before month in its year. A month field beyond 12 (a corrupt value) counts
// the whole year, never past the table.
int64_t daysBeforeMonth(int month, int twoDigitYear) {
    int64_t days = 0;
    // March of a leap year gives 31 + 29 = 60; a month field of 0 gives 0, as January does.
    for (int m = 1; m < month && m <= kMonthsPerYear; ++m) days += monthDays(m, twoDigitYear);
    return days;
}

}  // namespace

// A year outside 2000 to 2063 wraps in its six bits: 2064 is stored as 2000.
tagDWORDTime::tagDWORDTime(int year, int month, int day, int hour, int minute, int second) {
    set(year - kBaseYear, month, day, hour, minute, second);
}

tagDWORDTime tagDWORDTime::fromValue(uint32_t value) {
    tagDWORDTime t;
    t.m_value = value;
    return t;
}

void tagDWORDTime::set(int twoDigitYear, int month, int day, int hour, int minute, int second) {
    // The mask keeps an oversized value out of the neighbouring fields: second 70 is stored as 6.
    auto put = [](int v, int shift, int bits) {
        return (static_cast<uint32_t>(v) & ((1u << bits) - 1)) << shift;
    };
    m_value = put(second, kSecondShift, kSecondBits) | put(minute, kMinuteShift, kMinuteBits) |
              put(hour, kHourShift, kHourBits) | put(day, kDayShift, kDayBits) |
              put(month, kMonthShift, kMonthBits) | put(twoDigitYear, kYearShift, kYearBits);
}

tagDWORDTime tagDWORDTime::now() {
    const std::time_t clock = std::time(nullptr);
    std::tm local{};
    localtime_r(&clock, &local);
    tagDWORDTime t;
    // tm_year counts from 1900, so 2024 arrives as 124 and leaves 24; tm_mon counts from 0.
    t.set(local.tm_year % 100, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
          local.tm_sec);
    return t;
}

int64_t tagDWORDTime::secondsIntoYear() const {
    return (daysBeforeMonth(month(), year()) + day() - 1) * kTagDWORDTimeSecondsPerDay +
           hour() * kTagDWORDTimeSecondsPerHour + minute() * kTagDWORDTimeSecondsPerMinute +
           second();
}

int64_t tagDWORDTime::difference(const tagDWORDTime& a, const tagDWORDTime& b) {
    int64_t years = 0;
    // Adds nothing when a's year is not after b's, so callers compare the packed words first. From
    // 31 December 2024 to 1 January 2025 this adds 366 days, and the offsets of 0 and 365 days
    // leave one day.
    for (int y = b.year(); y < a.year(); ++y)
        years += (gregorianLeap(kBaseYear + y) ? kDaysPerLeapYear : kDaysPerYear) *
                 kTagDWORDTimeSecondsPerDay;
    return years + a.secondsIntoYear() - b.secondsIntoYear();
}

uint32_t tagDWORDTime::secondsAfter(const tagDWORDTime& a, const tagDWORDTime& b) {
    if (a.m_value <= b.m_value) return 0;
    const int64_t seconds = difference(a, b);
    // A larger word can still lie earlier when a field is out of range: 2 January 00:00 against 1
    // January with hour 31 gives -25200, answered as 0.
    return seconds < 0 ? 0 : static_cast<uint32_t>(seconds);
}

int32_t tagDWORDTime::compare(const tagDWORDTime& a, const tagDWORDTime& b) {
    if (a.m_value == b.m_value) return 0;
    if (a.m_value < b.m_value) return -1;
    const int64_t seconds = difference(a, b);
    // The cast fits: with the fields at their largest the difference stays near 2.02 billion
    // seconds.
    return seconds < 0 ? -1 : static_cast<int32_t>(seconds);
}

void tagDWORDTime::addSeconds(tagDWORDTime& out, const tagDWORDTime& in, uint32_t n) {
    const int64_t total = in.secondsIntoYear() + n;
    // A corrupt day of 0 can put the start before the 1st of January: count from there.
    int64_t days = total >= 0 ? total / kTagDWORDTimeSecondsPerDay : 0;
    const int64_t rest = total >= 0 ? total % kTagDWORDTimeSecondsPerDay : 0;
    int year = in.year();
    // One second after 31 December 2024 23:59:59 is day 366 of a year of 366 days, so it becomes
    // day 0 of 2025.
    while (days >= packedYearDays(year)) {
        days -= packedYearDays(year);
        ++year;
    }
    int month = 1;
    // Ends by December, since days is now less than the length of the year.
    while (days >= monthDays(month, year)) {
        days -= monthDays(month, year);
        ++month;
    }
    // in has been read in full by now, which is what lets out be the same object.
    out.set(year, month, static_cast<int>(days) + 1,
            static_cast<int>(rest / kTagDWORDTimeSecondsPerHour),
            static_cast<int>(rest / kTagDWORDTimeSecondsPerMinute % 60),
            static_cast<int>(rest % kTagDWORDTimeSecondsPerMinute));
}

// Days since a fixed Sunday, counted with the packed year's leap rule; 1 January 2013 is a
// Tuesday (2).
int tagDWORDTime::weekday(const tagDWORDTime& t) {
    const int y = t.year();
    // A year of 365 days moves the weekday on by one and a leap year by one more, hence y plus the
    // quarter. For 1 January 2013 the sum is 13 + 0 + 503 + 1 + 1984 = 2501, which leaves 2.
    const int64_t sum = y + daysBeforeMonth(t.month(), y) + (y + 1999) / 4 + t.day() + 1984;
    return static_cast<int>(sum % kDaysPerWeek);
}
