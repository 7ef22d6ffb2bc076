#include "game/ui/figureText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// A figure shows within what the client's field holds: none below 0, a count held unsigned
// whole, a level within the 16 bits of the player record.
TEST(FigureText, ServerFiguresShowWithinWhatTheirFieldHolds) {
    struct Case {
        int64_t value;
        int64_t most;
        const char* text;
    };
    const Case cases[] = {
        {-5, kMostShownCount, "0"},  // a signed count below none
        {0, kMostShownCount, "0"},
        {2147483647, kMostShownCount, "2147483647"},                // a signed count's largest
        {static_cast<int32_t>(3000000000u), kMostShownCount, "0"},  // 3e9 read into an int32
        {3000000000u, kMostShownCount, "3000000000"},               // the same, a field unsigned
        {4294967295u, kMostShownCount, "4294967295"},
        {2147483647, kMostShownLevel, "32767"},  // a level the record cannot hold
        {32767, kMostShownLevel, "32767"},
        {-2147483647 - 1, kMostShownLevel, "0"},
        {12, kMostShownLevel, "12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(figureText(c.value, c.most), c.text) << c.value << " up to " << c.most;
    EXPECT_EQ(figureText(-5), "0") << "the widest count by default";
}

}  // namespace
