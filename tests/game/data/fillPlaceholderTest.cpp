/*
 * Checks the filling of printf-style placeholders that must match one expected conversion letter.
 * A text with another conversion, a flag or width, or more placeholders than values comes back
 * unchanged, while a text with fewer placeholders than values is still filled.
 */
#include "game/data/fillPlaceholder.h"

#include <gtest/gtest.h>

namespace {

TEST(fillPlaceholder, FillsOnlyTheOnePlaceholderItExpects) {
    struct Case {
        const char* text;
        char conversion;
        const char* filled;
    };
    // A doubled percent sign is no placeholder and shrinks to one, so "%d%% done" gives "7% done".
    const Case cases[] = {
        {"Needs star level %d", 'd', "Needs star level 7"},
        {"%d%% done", 'd', "7% done"},
        {"No placeholder", 'd', "No placeholder"},
        {"A %s hero", 's', "A 7 hero"},
        {"Twice %d and %d", 'd', "Twice %d and %d"},  // shown as it stands
        {"Other %s", 'd', "Other %s"},
        {"Pointer %p %n", 'd', "Pointer %p %n"},
        {"Width %5d", 'd', "Width %5d"},
        {"Trailing %", 'd', "Trailing %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillPlaceholder(c.text, c.conversion, "7"), c.filled) << c.text;
}

TEST(fillPlaceholder, FillsTwoValuesInOrderAndNoMore) {
    struct Case {
        const char* text;
        const char* filled;
    };
    const Case cases[] = {
        {"Level %d to %d", "Level 2 to 4"},   {"From %d", "From 2"},    {"%d-%d%%", "2-4%"},
        {"Three %d %d %d", "Three %d %d %d"},  // shown as it stands
        {"Name %s to %d", "Name %s to %d"},   {"Wide %-d", "Wide %-d"},
    };
    // In "From %d" the 2 is used and the 4 is left over.
    for (const Case& c : cases)
        EXPECT_EQ(fillPlaceholders(c.text, 'd', {"2", "4"}), c.filled) << c.text;
}

}  // namespace
