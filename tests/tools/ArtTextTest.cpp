#include "tools/pack/ArtText.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tools/pack/ArtPainter.h"

namespace {

TEST(ArtText, ReadsEveryKindOfItem) {
    const art::Description d = art::parse(
        "# pictures\n"
        "picture a/b.png 20 10 round #102030 label \"Two words\" 12 #ffffff80\n"
        "atlas ui.plist ui.pvr.ccz 64 64 {\n"
        "  frame x.png 8 8 disc #ff0000   # a comment after a colour\n"
        "}\n"
        "font f.fnt 16 #ffd166\n"
        "font t.fnt 28 #ffffff texts\n"
        "sound s.wav 262+330 150\n");
    ASSERT_EQ(d.pictures.size(), 1u);
    EXPECT_EQ(d.pictures[0].shape, art::Shape::Round);
    EXPECT_EQ(d.pictures[0].label.text, "Two words");
    EXPECT_EQ(d.pictures[0].label.colour, (Rgba{255, 255, 255, 128}));
    ASSERT_EQ(d.atlases.size(), 1u);
    ASSERT_EQ(d.atlases[0].frames.size(), 1u);
    EXPECT_EQ(d.atlases[0].frames[0].colour, (Rgba{255, 0, 0, 255}));
    ASSERT_EQ(d.fonts.size(), 2u);
    EXPECT_FALSE(d.fonts[0].texts);
    EXPECT_TRUE(d.fonts[1].texts);
    ASSERT_EQ(d.sounds.size(), 1u);
    EXPECT_EQ(d.sounds[0].hertz, (std::vector<double>{262, 330}));
}

TEST(ArtText, AFaultNamesItsLine) {
    struct Case {
        const char* text;  // its first line is line 2
        int line;
    };
    const Case faults[] = {
        {"picture a.png 20 10 star #102030", 2},              // unknown shape
        {"picture a.png 0 10 box #102030", 2},                // empty side
        {"picture a.png 99999 10 box #102030", 2},            // side beyond the limit
        {"picture a.png 20 10 box red", 2},                   // no colour
        {"picture a.png 20 10 box #10203", 2},                // short colour
        {"picture a.png 20 10 box #102030 label \"open", 2},  // unterminated text
        {"picture a.png 20 10 box #102030 caption x 9", 2},   // unknown option
        {"atlas ui.plist ui.png 64 64 {\n  picture a.png 1 1 box #000000", 3},  // not a frame
        {"atlas ui.plist ui.png 64 64 {\n  frame a.png 1 1 box #000000", 3},    // never closed
        {"font f.fnt 16 #ffd166 all", 2},                                       // unknown set
        {"sound s.wav 0 100", 2},                                               // no frequency
        {"sound s.wav 440 0", 2},                                               // no length
        {"texture t.png", 2},                                                   // unknown item
    };
    for (const Case& c : faults) {
        try {
            art::parse(std::string("\n") + c.text);
            ADD_FAILURE() << "read without fault: " << c.text;
        } catch (const art::ParseError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("line " + std::to_string(c.line) + ":", 0),
                      0u)
                << error.what();
        }
    }
}

TEST(ArtPainter, AShapeFillsItsInsideAndLeavesItsCornersClear) {
    art::Picture disc;
    disc.width = 40;
    disc.height = 20;
    disc.shape = art::Shape::Disc;
    disc.colour = {0, 128, 255, 255};
    const RgbaImage image = art::paint(disc);
    EXPECT_EQ(image.at(0, 0).a, 0);
    EXPECT_EQ(image.at(39, 19).a, 0);
    EXPECT_EQ(image.at(20, 10).a, 255);
    EXPECT_GT(image.at(20, 10).b, 240);                // the fill
    EXPECT_LT(image.at(20, 0).b, image.at(20, 10).b);  // the darker border
}

// A ring is a frame: its rim painted, its middle and its corners clear, so that the icon it is
// laid over shows whole.
TEST(ArtPainter, ARingPaintsItsRimAndLeavesItsMiddleClear) {
    const art::Description d = art::parse("picture a.png 100 100 ring #1d355760\n");
    ASSERT_EQ(d.pictures.size(), 1u);
    EXPECT_EQ(d.pictures[0].shape, art::Shape::Ring);
    const RgbaImage ring = art::paint(d.pictures[0]);
    EXPECT_EQ(ring.at(0, 0).a, 0);    // a corner
    EXPECT_EQ(ring.at(50, 50).a, 0);  // the middle
    EXPECT_EQ(ring.at(50, 15).a, 0);  // inside the rim
    EXPECT_GT(ring.at(50, 6).a, 0);   // the rim
    EXPECT_GT(ring.at(94, 50).a, 0);
}

// White words (the default) read on a dark fill as they are; on a fill too light for them they
// are drawn dark.
TEST(ArtPainter, WhiteWordsOnALightFillAreDrawnDark) {
    const auto extremes = [](const char* fill) {
        const art::Description d =
            art::parse(std::string("picture a.png 80 40 round ") + fill + " label \"AB\" 24\n");
        const RgbaImage image = art::paint(d.pictures[0]);
        int lightest = 0, darkest = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.at(x, y).a == 255) {
                    lightest = std::max<int>(lightest, image.at(x, y).g);
                    darkest = std::min<int>(darkest, image.at(x, y).g);
                }
        return std::make_pair(lightest, darkest);
    };
    EXPECT_GT(extremes("#264653").first, 240) << "white words on a dark fill";
    EXPECT_LT(extremes("#ffd166").first, 245) << "no white words on a yellow fill";
    EXPECT_LT(extremes("#ffd166").second, 40) << "dark words on a yellow fill";
}

// A tab is a round shape with a square foot: its upper corners are clear as a round one's, its
// lower corners filled, so that a band along its bottom edge lies on it to the corners.
TEST(ArtPainter, ATabRoundsItsUpperCornersOnly) {
    const art::Description d =
        art::parse("picture a.png 40 20 tab #0080ff\npicture b.png 40 20 round #0080ff\n");
    ASSERT_EQ(d.pictures.size(), 2u);
    EXPECT_EQ(d.pictures[0].shape, art::Shape::Tab);
    const RgbaImage tab = art::paint(d.pictures[0]);
    const RgbaImage round = art::paint(d.pictures[1]);
    for (const int x : {0, 39}) {
        EXPECT_EQ(tab.at(x, 0).a, 0) << x;
        EXPECT_EQ(tab.at(x, 19).a, 255) << x;
        EXPECT_EQ(round.at(x, 19).a, 0) << x;
    }
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(tab.at(x, y), round.at(x, y)) << x << ", " << y;
}

// A bullet's arrow points left: its head spans the height near the left end, a thin shaft runs
// along the middle, and the vanes sweep back at the right end.
TEST(ArtPainter, AnArrowPointsLeftWithAShaftAndVanes) {
    art::Picture arrow;
    arrow.width = 40;
    arrow.height = 10;
    arrow.shape = art::Shape::Arrow;
    arrow.colour = {200, 180, 120, 255};
    const RgbaImage image = art::paint(arrow);
    EXPECT_GT(image.at(1, 5).a, 0);     // the tip
    EXPECT_EQ(image.at(1, 1).a, 0);     // beside the tip
    EXPECT_EQ(image.at(9, 1).a, 255);   // the head's back
    EXPECT_EQ(image.at(20, 5).a, 255);  // the shaft
    EXPECT_EQ(image.at(20, 2).a, 0);    // beside the shaft
    EXPECT_EQ(image.at(35, 2).a, 255);  // a vane
    EXPECT_EQ(image.at(31, 1).a, 0);    // ahead of it: the vanes are swept back
    EXPECT_EQ(image.at(38, 0).a, 0);
}

// A picture shown by a mirrored node is drawn mirrored, its label with it, so that it reads
// the right way round on screen.
TEST(ArtPainter, AMirroredPictureIsThePlainOneRightToLeft) {
    const art::Description d = art::parse(
        "picture a.png 31 12 arrow #c8b478 label \"Ab\" 9\n"
        "picture a.png 31 12 arrow #c8b478 label \"Ab\" 9 mirrored\n"
        "picture b.png 31 12 arrow #c8b478 mirrored\n");
    ASSERT_EQ(d.pictures.size(), 3u);
    EXPECT_FALSE(d.pictures[0].mirrored);
    EXPECT_TRUE(d.pictures[1].mirrored);
    EXPECT_EQ(d.pictures[1].label.text, "Ab");
    EXPECT_TRUE(d.pictures[2].mirrored);
    const RgbaImage plain = art::paint(d.pictures[0]);
    const RgbaImage mirrored = art::paint(d.pictures[1]);
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            ASSERT_EQ(mirrored.at(x, y), plain.at(plain.width() - 1 - x, y)) << x << ", " << y;
    EXPECT_GT(mirrored.at(29, 6).a, 0);  // the arrow's tip, now at the right
    EXPECT_THROW(art::parse("picture a.png 20 10 box #102030 mirrored label x 9"), art::ParseError);
}

art::Picture wordedPicture(int width, int height, art::Shape shape, const std::string& words,
                           int size) {
    art::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.shape = shape;
    picture.colour = {40, 90, 140, 255};
    picture.label = {words, size, {255, 255, 255, 255}};
    return picture;
}

// A picture's words are broken only between words (or between ideographs) and shrink until they
// lie on the shape: a word longer than the line takes a smaller size, never a break inside it.
TEST(ArtPainter, WordsBreakOnlyBetweenWordsAndShrinkToLieOnTheShape) {
    struct Case {
        art::Picture picture;
        std::vector<std::string> lines;
        bool shrunk;
    };
    const Case cases[] = {
        {wordedPicture(180, 64, art::Shape::Round, "Return", 28), {"Return"}, false},
        {wordedPicture(56, 56, art::Shape::Disc, "Gem", 28), {"Gem"}, true},
        {wordedPicture(56, 56, art::Shape::Diamond, "Copper Badge", 13), {"Copper", "Badge"}, true},
        {wordedPicture(200, 40, art::Shape::Box, "Two words", 20), {"Two words"}, false},
        {wordedPicture(90, 90, art::Shape::Box, "Two words", 20), {"Two", "words"}, false},
        {wordedPicture(48, 100, art::Shape::Box, "\xe4\xb8\x80\xe5\xb0\x8f\xe8\xa2\x8b", 20),
         {"\xe4\xb8\x80\xe5\xb0\x8f", "\xe8\xa2\x8b"},
         false},
        {wordedPicture(40, 30, art::Shape::Clear, "Hare", 22), {"Hare"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.label.text);
        const art::LabelLayout layout = art::layOutLabel(c.picture);
        EXPECT_TRUE(layout.fits);
        EXPECT_EQ(layout.lines, c.lines);
        EXPECT_EQ(layout.size < c.picture.label.size, c.shrunk) << layout.size;
        EXPECT_GE(layout.size, art::kMinLabelSize);
    }
}

// Words that lie on the shape at no size down to the smallest are drawn at the smallest, whole,
// and said not to fit; the painted picture carries exactly the laid-out letters.
TEST(ArtPainter, WordsThatNeverFitAreDrawnWholeAtTheSmallestSize) {
    const art::Picture picture =
        wordedPicture(24, 24, art::Shape::Disc, "Incomprehensibilities", 20);
    const art::LabelLayout layout = art::layOutLabel(picture);
    EXPECT_FALSE(layout.fits);
    EXPECT_EQ(layout.size, art::kMinLabelSize);
    EXPECT_EQ(layout.lines, std::vector<std::string>{"Incomprehensibilities"});

    const art::Picture fitting = wordedPicture(56, 56, art::Shape::Disc, "Gem", 28);
    art::Picture bare = fitting;
    bare.label.size = 0;
    const RgbaImage plain = art::paint(bare), worded = art::paint(fitting);
    const std::vector<uint8_t> ink = art::labelInk(fitting, art::layOutLabel(fitting));
    int lettered = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (ink[static_cast<size_t>(y) * plain.width() + x] == 255) {
                ++lettered;
                EXPECT_EQ(worded.at(x, y), (Rgba{255, 255, 255, 255})) << x << ", " << y;
            }
    EXPECT_GT(lettered, 0);
}

}  // namespace
