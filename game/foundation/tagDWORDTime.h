#pragma once
#include <cstdint>

// A server date-time packed in 32 bits, the same in memory and (little-endian) in messages:
// second in bits 0-5, minute 6-11, hour 12-16, day of the month 17-21, month 22-25 (January 1),
// year minus 2000 in 26-31. Normalised values compare chronologically as unsigned integers.
// Values come from the server unchecked: every operation stays defined for any bit pattern.
class tagDWORDTime {
public:
    tagDWORDTime() = default;
    // year is the full year (2000 to 2063).
    tagDWORDTime(int year, int month, int day, int hour, int minute, int second);
    static tagDWORDTime fromValue(uint32_t value);

    // The current local time.
    static tagDWORDTime now();
    // Seconds by which a lies after b; 0 when a is not after b.
    static uint32_t secondsAfter(const tagDWORDTime& a, const tagDWORDTime& b);
    // out = in + n seconds, normalised; out may be in.
    static void addSeconds(tagDWORDTime& out, const tagDWORDTime& in, uint32_t n);
    // 0 for Sunday to 6 for Saturday.
    static int weekday(const tagDWORDTime& t);
    // 0 when equal, -1 when a is earlier, otherwise the seconds by which a is later.
    static int32_t compare(const tagDWORDTime& a, const tagDWORDTime& b);

    uint32_t value() const { return m_value; }
    int second() const { return field(kSecondShift, kSecondBits); }
    int minute() const { return field(kMinuteShift, kMinuteBits); }
    int hour() const { return field(kHourShift, kHourBits); }
    int day() const { return field(kDayShift, kDayBits); }
    int month() const { return field(kMonthShift, kMonthBits); }
    // The year minus 2000.
    int year() const { return field(kYearShift, kYearBits); }

    bool operator==(const tagDWORDTime& other) const { return m_value == other.m_value; }
    bool operator!=(const tagDWORDTime& other) const { return m_value != other.m_value; }

private:
    static constexpr int kSecondShift = 0, kSecondBits = 6;
    static constexpr int kMinuteShift = 6, kMinuteBits = 6;
    static constexpr int kHourShift = 12, kHourBits = 5;
    static constexpr int kDayShift = 17, kDayBits = 5;
    static constexpr int kMonthShift = 22, kMonthBits = 4;
    static constexpr int kYearShift = 26, kYearBits = 6;

    int field(int shift, int bits) const {
        return static_cast<int>((m_value >> shift) & ((1u << bits) - 1));
    }
    // Writes every field, each cut to its width.
    void set(int twoDigitYear, int month, int day, int hour, int minute, int second);
    // Seconds from the 1st of January of the value's own year.
    int64_t secondsIntoYear() const;
    // The year-wise sum of compare and secondsAfter.
    static int64_t difference(const tagDWORDTime& a, const tagDWORDTime& b);

    uint32_t m_value = 0;
};
