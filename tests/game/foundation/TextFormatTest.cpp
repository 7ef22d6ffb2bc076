/*
 * Covers the text helpers for durations, digit groups and colours, and above all formatToBuffer,
 * which writes into a fixed buffer or throws. The buffer tests probe both sides of the limit,
 * counting the terminating zero, and measure peak memory to show that an oversized width is turned
 * down before any padding is built.
 */
#include "game/foundation/TextFormat.h"

#include <array>
#include <climits>

#include <gtest/gtest.h>

#include "tests/support/PeakMemory.h"

namespace {

TEST(TextFormat, DurationShowsAtMostTwoParts) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Zero parts are skipped and the two largest that remain are kept: 90061 is 1d 1h 1m 1s and
    // loses its last two, while 86405 is 1d 5s. Days, hours and minutes bring a trailing space,
    // seconds do not.
    const Case cases[] = {
        {90061, "1d 1h "}, {3725, "1h 2m "}, {65, "1m 5s"}, {86405, "1d 5s"},
        {86460, "1d 1m "}, {86400, "1d "},   {3600, "1h "}, {60, "1m "},
        {59, "59s"},       {0, ""},          {-30, "-30s"}, {-3725, "-1h -2m "},
    };
    for (const auto& c : cases) EXPECT_EQ(formatDuration(c.seconds), c.text) << c.seconds;
    // INT_MIN has no positive counterpart in int, so negating it first would overflow. 24855 days
    // leave 11648 seconds, hence 3 hours, and each part carries its own sign.
    EXPECT_EQ(formatDuration(INT_MIN), "-24855d -3h ");
}

TEST(TextFormat, GroupDigits) {
    struct Case {
        int64_t value;
        const char* text;
    };
    // The sign is not counted as a digit, so -500 gets no space after the minus.
    const Case cases[] = {
        {2500000, "2 500 000"},   {480000, "480 000"}, {999, "999"}, {1000, "1 000"}, {0, "0"},
        {-1234567, "-1 234 567"}, {-500, "-500"},
    };
    for (const auto& c : cases) EXPECT_EQ(groupDigits(c.value), c.text) << c.value;
}

TEST(TextFormat, FormatToBufferWritesWhatFitsAndThrowsOtherwise) {
    char small[4] = {'x', 'x', 'x', 'x'};
    // Four digits and the terminator need five bytes, one more than there are; "123" below fits
    // exactly.
    EXPECT_THROW(formatToBuffer(small, sizeof small, "%d", 1234), std::length_error);
    EXPECT_EQ(std::string(small, 4), "xxxx");  // left as it was
    formatToBuffer(small, sizeof small, "%d", 123);
    EXPECT_STREQ(small, "123");

    char buffer[32];
    formatToBuffer(buffer, sizeof buffer, "%dd %dh", 1, 2);
    EXPECT_STREQ(buffer, "1d 2h");
    formatToBuffer(buffer, sizeof buffer, "%d%%", 50u);
    EXPECT_STREQ(buffer, "50%");
    formatToBuffer(buffer, sizeof buffer, "login_error_%d", -3);
    EXPECT_STREQ(buffer, "login_error_-3");
    EXPECT_THROW(formatToBuffer(buffer, sizeof buffer, "%d %d", 1), std::exception);
}

TEST(TextFormat, AWidthOrPrecisionPastTheBufferIsRefusedBeforeFormatting) {
    char buffer[64];
    const char* const formats[] = {
        "%2147483647d",    "%-0000100000000d", "%1$100000000d",
        "%|100000000t|%d", "%|1$100000000|",   "%64d",
    };
    for (const char* format : formats) {
        // The exception alone would not show when the refusal came. Padding to 100000000
        // characters would take far more than the 4 MiB allowed here, so a low peak proves the
        // width was checked first.
        const int64_t rise = PeakMemory::riseDuring([&] {
            EXPECT_THROW(formatToBuffer(buffer, sizeof buffer, format, 7), std::length_error)
                << format;
        });
        EXPECT_LT(rise, 4 << 20) << format;
    }
    // An argument number past the values is a format error, found before any allocation.
    EXPECT_THROW(formatToBuffer(buffer, sizeof buffer, "%2147483647%", 7), std::exception);
    // Width 63 and the terminator fill the 64 bytes exactly, whereas "%64d" above is one byte too
    // long.
    formatToBuffer(buffer, sizeof buffer, "%63d", 7);
    EXPECT_EQ(std::strlen(buffer), 63u);
    // Precision does not lengthen an integer here.
    formatToBuffer(buffer, sizeof buffer, "%2$05d-%1$.2147483647d %%", 7, 42);
    EXPECT_STREQ(buffer, "00042-7 %");
}

TEST(TextFormat, QualityAndLevelColours) {
    struct Case {
        int value;
        ccColor3B quality, level;
    };
    const Case cases[] = {
        {1, {65, 214, 50}, {255, 0, 0}},       {2, {36, 168, 223}, {255, 230, 27}},
        {3, {115, 36, 223}, {77, 213, 13}},    {4, {214, 104, 50}, {77, 213, 13}},
        {0, {255, 255, 255}, {255, 255, 255}}, {5, {255, 255, 255}, {255, 255, 255}},
    };
    // Values 1 to 4 have set colours, with 3 and 4 sharing a level colour; 0 and 5, just outside
    // that range, must give white for both.
    for (const auto& c : cases) {
        const ccColor3B q = qualityColor(c.value), l = levelColor(c.value);
        EXPECT_EQ((std::array<int, 3>{q.r, q.g, q.b}),
                  (std::array<int, 3>{c.quality.r, c.quality.g, c.quality.b}))
            << c.value;
        EXPECT_EQ((std::array<int, 3>{l.r, l.g, l.b}),
                  (std::array<int, 3>{c.level.r, c.level.g, c.level.b}))
            << c.value;
    }
}

}  // namespace
