/*
 * Checks the UI helpers against tables of expected results: image paths, short duration texts,
 * texts that depend on the channel, and progress bars. The path and duration tests need no
 * fixture. The channel test fills the shared string table from a sandbox and empties it again, and
 * the bar test draws real frames and counts their pixels.
 */
#include "game/ui/UIHelpers.h"

#include <climits>

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "engine/nodes/CCProgressTimer.h"
#include "game/data/StringTable.h"
#include "game/foundation/AccountPlatform.h"
#include "tests/game/ui/ResourceSandbox.h"
#include "tests/game/ui/UITest.h"

// The helpers' names stay in this file's own namespace: another file compiled in the same
// unit does not see them unqualified.
namespace ui_helpers_test {

using namespace UIHelpers;

TEST(UIHelpers, QualityImages) {
    struct Case {
        int quality;
        const char* box;
        const char* frame;
        const char* item;
        const char* item2;
    };
    // Qualities 1 to 4 have an image in each of the four families. Values on either side, down to
    // INT_MIN, must give an empty path from every helper.
    const Case cases[] = {
        {1, "layout/layoutpic/c_BK_xianlan.png", "layout/layoutpic/c_zd_lv.png",
         "layout/layoutpic/c_dj0.png", "layout/layoutpic/c_dj1.png"},
        {2, "layout/layoutpic/c_BK_xianlan1.png", "layout/layoutpic/c_zd_lanban.png",
         "layout/layoutpic/c_dj0_1.png", "layout/layoutpic/c_dj1_1.png"},
        {3, "layout/layoutpic/c_BK_xianlan2.png", "layout/layoutpic/c_zd_zi.png",
         "layout/layoutpic/c_dj0_2.png", "layout/layoutpic/c_dj1_2.png"},
        {4, "layout/layoutpic/c_BK_xianlan3.png", "layout/layoutpic/c_bk_jukuang1.png",
         "layout/layoutpic/c_dj0_3.png", "layout/layoutpic/c_dj1_3.png"},
        {0, "", "", "", ""},
        {5, "", "", "", ""},
        {-1, "", "", "", ""},
        {INT_MIN, "", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qualityBoxPath(c.quality), c.box) << c.quality;
        EXPECT_EQ(qualityFramePath(c.quality), c.frame) << c.quality;
        EXPECT_EQ(itemFramePath(c.quality), c.item) << c.quality;
        EXPECT_EQ(itemFramePath2(c.quality), c.item2) << c.quality;
    }
}

TEST(UIHelpers, ResourceIcons) {
    struct Case {
        unsigned type;
        int size;
        const char* path;
    };
    // Types 0, 1 and 3 carry the size in the file name as it is. Type 2 does not: size 1 has no
    // number, size 2 ends in 1, and the other sizes, 0 and 4 among them, share the picture that
    // ends in 2. A type from outside the range gives an empty path.
    const Case cases[] = {
        {0, 2, "layout/layoutpic/c_jinbi2.png"},
        {0, 4, "layout/layoutpic/c_jinbi4.png"},
        {1, 1, "layout/layoutpic/c_mutou1.png"},
        {2, 1, "layout/layoutpic/c_roupai.png"},
        {2, 2, "layout/layoutpic/c_roupai1.png"},
        {2, 3, "layout/layoutpic/c_roupai2.png"},
        {2, 0, "layout/layoutpic/c_roupai2.png"},
        {2, 4, "layout/layoutpic/c_roupai2.png"},
        {3, 4, "layout/layoutpic/c_zuan4.png"},
        {4, 1, ""},
        {UINT_MAX, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resourceIconPath(c.type, c.size), c.path) << c.type << " " << c.size;
}

TEST(UIHelpers, DurationShowsOneUnitSpacedOrTwoUnitsBare) {
    struct Case {
        int seconds;
        const char* text;
    };
    // The largest unit is shown with the one just below it, which is dropped when it is zero: 3601
    // is 1h 0m 1s and shows the hour alone, and 86460 is 1d 0h 1m and shows the day alone.
    // Negative values show only seconds, equal to the remainder by 60: -3600 leaves 0 and INT_MIN
    // leaves -8.
    const Case cases[] = {
        {0, " 0s "},        {59, " 59s "},   {60, " 1m "},     {61, "1m 1s"},
        {3599, "59m 59s"},  {3600, " 1h "},  {3660, "1h 1m"},  {3661, "1h 1m"},
        {3601, " 1h "},     {86400, " 1d "}, {90000, "1d 1h"}, {86460, " 1d "},
        {86399, "23h 59m"}, {-5, " -5s "},   {-3600, " 0s "},  {INT_MAX, "24855d 3h"},
        {INT_MIN, " -8s "},
    };
    for (const Case& c : cases) EXPECT_EQ(formatDuration(c.seconds), c.text) << c.seconds;
}

TEST(UIHelpers, ChannelTextIsTheChannelsVariantOrEmpty) {
    ResourceSandbox resources;
    resources.write("config/string/_index.xml", "<files><file name=\"channel\"/></files>");
    resources.write("config/string/channel.xml",
                    "<strings>"
                    "<string name=\"help_url_yq\" value=\"Help of channel 3\"/>"
                    "<string name=\"help_url_91\" value=\"Help of channel 1\"/>"
                    "<string name=\"help_url_\" value=\"Help without a channel\"/>"
                    "</strings>");
    // The string table is shared by the whole process, so it is emptied before loading and again
    // at the end, to keep these texts out of other tests.
    StringTable::shared().clear();
    ASSERT_TRUE(StringTable::shared().load());

    // A channel of -1 means the platform's current one, so that is fixed before the first lookup.
    AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
    EXPECT_EQ(channelText("help_url", -1), "Help of channel 3");
    // The string's key is the given key, an underscore and the channel's code, so channel 1 reads
    // help_url_91.
    EXPECT_EQ(channelText("help_url", 1), "Help of channel 1");
    EXPECT_EQ(channelText("help_url", 0), "Help without a channel");
    EXPECT_EQ(channelText("help_url", 9), "");                         // no text for that channel
    EXPECT_EQ(channelText("forum_url", -1), "");                       // no text of that key at all
    EXPECT_EQ(channelText("help_url", 99), "Help without a channel");  // no code: ""
    StringTable::shared().clear();
}

class ProgressBars : public UITest {};

TEST_F(ProgressBars, ABarFillsFromTheLeftAtTheGivenPercentage) {
    writeImage("layout/layoutpic/bar.png", 40, 8, kRed);
    CCProgressTimer* bar = makeProgressBar("layout/layoutpic/bar.png", 25);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 25);
    // Anchored by its corner at (10, 10), the 40 x 8 bar covers columns 10 to 49 and rows 10 to
    // 17, so row 14 runs through it.
    bar->setAnchorPoint(CCPoint(0, 0));
    bar->setPosition(CCPoint(10, 10));
    scene->addChild(bar);
    frames->step();
    // A quarter of 40 pixels is 10: columns 10 to 19 are red and column 20 is the first one left
    // unfilled.
    EXPECT_EQ(countInRow(14, kRed), 10);
    EXPECT_EQ(pixel(10, 14), kRed);
    EXPECT_NE(pixel(20, 14), kRed);

    bar->setPercentage(250);  // kept at a full bar
    frames->step();
    EXPECT_EQ(countInRow(14, kRed), 40);
    // An image that does not exist gives null instead of an empty bar.
    EXPECT_EQ(makeProgressBar("layout/layoutpic/none.png", 0), nullptr);
}

}  // namespace ui_helpers_test
