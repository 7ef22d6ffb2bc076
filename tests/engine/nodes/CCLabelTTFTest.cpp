/*
 * Checks the text label in three ways: by the values its getters return, by whether its texture
 * object is replaced, and by the pixels it leaves in a frame. The fixture draws one node at a time
 * at a fixed place, so the ink can be compared with known coordinates. A drawn label may no longer
 * exist afterwards, because a frame drains the autorelease pool, so tests read what they need from
 * a label before drawing it. The later tests cover failed renderings, where the label either keeps
 * its old texture or goes blank, depending on what was changed.
 */
#include "engine/nodes/CCLabelTTF.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/core/CCDictionary.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCString.h"
#include "engine/render/CCConfiguration.h"
#include "engine/render/CCTexture2D.h"
#include "tests/engine/nodes/InkBox.h"
#include "tests/engine/nodes/SpriteTest.h"

namespace {

class LabelTTF : public SpriteTest {
protected:
    void TearDown() override {
        // The alias dictionary sits in the shared file utilities and would outlive the test,
        // renaming fonts in whichever test runs next.
        CCFileUtils::sharedFileUtils()->setFilenameAliasDictionary(nullptr);
        SpriteTest::TearDown();
    }

    // Places the node with its bottom-left corner at (10, 10) and draws a frame.
    RgbaImage drawn(CCNode* node) {
        // The anchor is moved to the corner because the position places the anchor point; with a
        // centred anchor, (10, 10) would be the node's middle.
        node->setAnchorPoint(CCPointZero);
        node->setPosition(CCPoint(10, 10));
        scene->addChild(node);
        drawFrame();
        // Taking the node out again leaves the scene empty for the next call, so two images made
        // in one test never show each other's node. The frame has already been drawn, so the read
        // below still returns it.
        scene->removeChild(node, true);
        return gl.readFrame();
    }
    // The label's ink on the black surface.
    InkBox ink(CCLabelTTF* label) { return InkBox::of(drawn(label), kClear); }
};

TEST_F(LabelTTF, TheCreatorsGiveTheirOwnDefaults) {
    struct Case {
        const char* what;
        CCLabelTTF* label;
        const char* text;
        const char* font;
        float size;
        // 0 is left, 1 is centre and 2 is right; the test of alignment within a box below shows
        // this in pixels.
        int hAlignment;
    };
    auto* initialised = new CCLabelTTF();
    ASSERT_TRUE(initialised->initWithString("left", "Arial", 20));
    // The label came from new, so the test owns a reference. Handing it to the pool gives it the
    // same lifetime as the two labels made by create().
    initialised->autorelease();
    // The horizontal alignment is where the ways of making a label differ: create() with a text
    // centres it (1), while initWithString() with the same kind of arguments leaves it at the left
    // (0).
    const Case cases[] = {
        {"create()", CCLabelTTF::create(), "", "Helvetica", 12, 0},
        {"create(text, font, size)", CCLabelTTF::create("centred", "Arial", 20), "centred", "Arial",
         20, 1},
        {"initWithString(text, font, size)", initialised, "left", "Arial", 20, 0},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.label, nullptr) << c.what;
        EXPECT_STREQ(c.label->getString(), c.text) << c.what;
        EXPECT_STREQ(c.label->getFontName(), c.font) << c.what;
        EXPECT_EQ(c.label->getFontSize(), c.size) << c.what;
        EXPECT_EQ(c.label->getHorizontalAlignment(), c.hAlignment) << c.what;
        EXPECT_EQ(c.label->getVerticalAlignment(), 0) << c.what;
        EXPECT_EQ(c.label->getDimensions().width, 0) << c.what;
        EXPECT_EQ(c.label->getDimensions().height, 0) << c.what;
    }
    // A text shows at once, through the label protocol as well.
    CCLabelProtocol* asLabel = cases[1].label;
    EXPECT_STREQ(asLabel->getString(), "centred");
    // A width above 0 before any frame is drawn shows that creating the label already rendered the
    // text.
    EXPECT_GT(cases[1].label->getContentSize().width, 0);
}

TEST_F(LabelTTF, RendersOnlyWhenWhatItShowsChanges) {
    CCLabelTTF* label = CCLabelTTF::create("Hi", "Arial", 16);
    CCTexture2D* shown = label->getTexture();
    ASSERT_NE(shown, nullptr);
    // Tells a rendering by the texture pointer changing. Each call also moves the reference
    // forward, so it answers for the steps since the previous call only, and a skipped check would
    // blur two steps into one.
    auto rendered = [&] {
        const bool changed = label->getTexture() != shown;
        shown = label->getTexture();
        return changed;
    };

    label->setString("Hi");
    EXPECT_FALSE(rendered()) << "the same text";
    // These are the values the label already holds: 16 from create(), centred by default, and no
    // box. One check after all three is enough, since none of them may render.
    label->setFontSize(16);
    label->setHorizontalAlignment(1);
    label->setDimensions(CCSizeZero);
    EXPECT_FALSE(rendered()) << "the same size, alignment and box";
    label->setString("Ho");
    EXPECT_TRUE(rendered()) << "a new text";

    // The last argument, false, stores the shadow but puts off rendering. The next call leaves it
    // out and changes the offset from (1, -1) to (2, -2), so it does render.
    label->enableShadow(CCSize(1, -1), 0.5f, 1, false);
    EXPECT_FALSE(rendered()) << "a shadow without updating";
    label->enableShadow(CCSize(2, -2), 0.5f, 1);
    EXPECT_TRUE(rendered()) << "the shadow's values changed";
    label->enableShadow(CCSize(2, -2), 0.5f, 1);
    EXPECT_FALSE(rendered()) << "the same shadow again";
    label->enableStroke(ccc3(255, 0, 0), 1);
    EXPECT_TRUE(rendered()) << "a stroke";
    label->enableStroke(ccc3(255, 0, 0), 1);
    EXPECT_FALSE(rendered()) << "the same stroke again";

    label->setString("");
    EXPECT_TRUE(rendered()) << "an empty text renders too";
    label->setFontSize(30);
    EXPECT_FALSE(rendered()) << "a new size of an empty label";
    // The size is stored although nothing was rendered for it.
    EXPECT_EQ(label->getFontSize(), 30);
}

TEST_F(LabelTTF, AnAliasedFontNameRendersOnEverySetting) {
    CCDictionary* aliases = CCDictionary::create();
    // The value comes first and the key second: asking for "Game Font" yields "DejaVu Sans".
    aliases->setObject(CCString::create("DejaVu Sans"), "Game Font");
    CCFileUtils::sharedFileUtils()->setFilenameAliasDictionary(aliases);

    CCLabelTTF* label = CCLabelTTF::create("Hi", "Game Font", 16);
    EXPECT_STREQ(label->getFontName(), "DejaVu Sans");
    CCTexture2D* before = label->getTexture();
    // The label stores the resolved name, so the alias differs from what is stored and renders
    // again, even though it leads to the same font. Passing the resolved name, as below, matches
    // and does nothing.
    label->setFontName("Game Font");
    EXPECT_NE(label->getTexture(), before);
    EXPECT_STREQ(label->getFontName(), "DejaVu Sans");
    before = label->getTexture();
    label->setFontName("DejaVu Sans");
    EXPECT_EQ(label->getTexture(), before) << "the stored name itself";
}

// At content scale 2 the label renders in pixels what it measures in points: the texture is
// exactly the one the scaled text definition gives, and the label is as large in points as
// the same label at scale 1.
TEST_F(LabelTTF, AtContentScaleTwoTheTextIsRenderedInPixels) {
    struct Case {
        const char* what;
        // Applied to both labels, so the values are in points; expect then looks at the scaled
        // definition of the label made at scale 2. The lambdas capture nothing, which lets them
        // convert to plain function pointers.
        void (*configure)(CCLabelTTF*);
        void (*expect)(const ccTextDefinition&);
    };
    // The font size case expects 25 from 12.7 points: 12.7 * 2 = 25.4, and the fraction goes only
    // after scaling. Dropping it first would give 24, and rounding first 26.
    const Case cases[] = {
        {"font size", [](CCLabelTTF*) {},
         [](const ccTextDefinition& d) { EXPECT_EQ(d.m_fontSize, 25); }},
        {"box",
         [](CCLabelTTF* l) {
             l->setDimensions(CCSize(40, 20));
             l->setHorizontalAlignment(2);
             l->setVerticalAlignment(1);
         },
         [](const ccTextDefinition& d) {
             // Lengths double, 40 x 20 points becoming 80 x 40 pixels, while the alignments are
             // choices and pass through unchanged.
             EXPECT_EQ(d.m_dimensions.width, 80);
             EXPECT_EQ(d.m_dimensions.height, 40);
             EXPECT_EQ(d.m_alignment, 2);
             EXPECT_EQ(d.m_vertAlignment, 1);
         }},
        {"shadow", [](CCLabelTTF* l) { l->enableShadow(CCSize(2, -2), 0.75f, 1.5f); },
         [](const ccTextDefinition& d) {
             EXPECT_TRUE(d.m_shadowEnabled);
             // The offset scales from (2, -2) to (4, -4), but opacity and blur are handed on as
             // given.
             EXPECT_EQ(d.m_shadowOffset.width, 4);
             EXPECT_EQ(d.m_shadowOffset.height, -4);
             EXPECT_EQ(d.m_shadowOpacity, 0.75f);
             EXPECT_EQ(d.m_shadowBlur, 1.5f);
             EXPECT_FALSE(d.m_strokeEnabled);
         }},
        {"stroke", [](CCLabelTTF* l) { l->enableStroke(ccc3(255, 0, 0), 1.5f); },
         [](const ccTextDefinition& d) {
             EXPECT_TRUE(d.m_strokeEnabled);
             EXPECT_EQ(d.m_strokeSize, 3);
             EXPECT_EQ(d.m_strokeColor.r, 255);
             EXPECT_FALSE(d.m_shadowEnabled);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scale counts when a label renders, so each label is created and configured under its
        // own scale. Every case starts by going back to 1, since the previous one left it at 2.
        director->setContentScaleFactor(1);
        CCLabelTTF* atOne = CCLabelTTF::create("Ag", "Arial", 12.7f);
        c.configure(atOne);
        director->setContentScaleFactor(2);
        CCLabelTTF* atTwo = CCLabelTTF::create("Ag", "Arial", 12.7f);
        c.configure(atTwo);

        const ccTextDefinition definition = atTwo->textDefinition();
        c.expect(definition);
        // Owned by the test through new, so it survives the frame that drains the pool and can
        // still be given to the sprite afterwards.
        auto* reference = new CCTexture2D();
        EXPECT_TRUE(reference->initWithString("Ag", definition));
        EXPECT_EQ(atTwo->getTexture()->getPixelsWide(), reference->getPixelsWide());
        EXPECT_EQ(atTwo->getTexture()->getPixelsHigh(), reference->getPixelsHigh());
        const CCSize one = atOne->getContentSize();
        const CCSize two = atTwo->getContentSize();
        // The sizes can only be close: 25 pixels at scale 2 stand for 12.5 points, not the 12.7
        // asked for, and the two texts are rendered separately.
        EXPECT_NEAR(two.width, one.width, 1.5f);
        EXPECT_NEAR(two.height, one.height, 1.5f);

        // Drawing a frame drains the autorelease pool: the labels go with it.
        const RgbaImage label = drawn(atTwo);
        CCSprite* sprite = CCSprite::create();
        EXPECT_TRUE(sprite->initWithTexture(reference));
        // The sprite holds the texture from here on, so the test's own reference can go.
        reference->release();
        EXPECT_EQ(label, drawn(sprite));
    }
}

TEST_F(LabelTTF, TheTextIsDrawnInItsFillColourWithinItsBox) {
    CCLabelTTF* label = CCLabelTTF::create("Hi", "Arial", 24);
    // Read before drawing, because the label may be gone once the frame is over.
    const CCSize size = label->getContentSize();
    const RgbaImage frame = drawn(label);
    const InkBox box = InkBox::of(frame, kClear);
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.left, 10);
    EXPECT_LE(box.right, 10 + size.width);
    // Rows of the image count from the top while the node's y counts from the bottom. A box
    // starting at y = 10 therefore ends at row kHeight - 10 and begins its own height above that.
    EXPECT_GE(box.top, kHeight - 10 - size.height);
    EXPECT_LE(box.bottom, kHeight - 10);
    bool white = false;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) white = white || frame.at(x, y) == kWhite;
    EXPECT_TRUE(white) << "the stems of H and i are solid white";
}

TEST_F(LabelTTF, AStrokeOutlinesTheGlyphsInItsColour) {
    CCLabelTTF* label = CCLabelTTF::create("H", "Arial", 30);
    label->enableStroke(ccc3(255, 0, 0), 2);
    const RgbaImage frame = drawn(label);
    int red = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const Rgba p = frame.at(x, y);
            // Pure stroke only: the white fill fails on green and blue, and a half-covered edge
            // pixel over black has a red of about 128 and fails the first test.
            if (p.r > 200 && p.g < 60 && p.b < 60) ++red;
        }
    EXPECT_GT(red, 20);
}

TEST_F(LabelTTF, ALineIsAlignedWithinTheBox) {
    struct Case {
        int alignment;
        int expectedCentre;  // of the ink, in surface pixels
    };
    // The box spans x 10..80; "i" is narrow, so its ink sits near the side it is aligned to.
    const Case cases[] = {{0, 13}, {1, 45}, {2, 77}};
    for (const Case& c : cases) {
        CCLabelTTF* label = CCLabelTTF::create("i", "Arial", 20, CCSize(70, 30), c.alignment, 0);
        const InkBox box = ink(label);
        ASSERT_FALSE(box.empty());
        // With a tolerance of 4 the accepted ranges are 9..17, 41..49 and 73..81. They do not
        // overlap, so a label aligned to the wrong side cannot pass.
        EXPECT_NEAR((box.left + box.right) / 2.0, c.expectedCentre, 4) << c.alignment;
    }
}

TEST_F(LabelTTF, AFailedRenderingKeepsThePreviousTexture) {
    struct Case {
        const char* what;
        void (*change)(CCLabelTTF*);
    };
    const Case cases[] = {
        {"vertical alignment out of range", [](CCLabelTTF* l) { l->setVerticalAlignment(3); }},
        {"a size no font has", [](CCLabelTTF* l) { l->setFontSize(5000); }},
    };
    for (const Case& c : cases) {
        CCLabelTTF* label = CCLabelTTF::create("Hi", "Arial", 16);
        CCTexture2D* before = label->getTexture();
        const CCSize size = label->getContentSize();
        // The failure is reported on standard output. Capturing covers just the change, and ends
        // before the checks.
        testing::internal::CaptureStdout();
        c.change(label);
        const std::string log = testing::internal::GetCapturedStdout();
        // The 2 bytes are the length of "Hi".
        EXPECT_NE(log.find("CCLabelTTF: a text of 2 bytes cannot be rendered"), std::string::npos)
            << c.what << ": " << log;
        EXPECT_EQ(label->getTexture(), before) << c.what;
        EXPECT_EQ(label->getContentSize().width, size.width) << c.what;
        // The label still carries the setting that failed, so asking again fails again and leaves
        // the old texture in place once more.
        EXPECT_FALSE(label->updateTexture()) << c.what;
        EXPECT_EQ(label->getTexture(), before) << c.what;
        EXPECT_FALSE(ink(label).empty()) << c.what << ": the old text still shows";
    }
}

// A new text too wide for the largest texture: the label must not go on showing the old text
// as if it were the new one.
TEST_F(LabelTTF, ANewTextThatCannotBeRenderedShowsNothing) {
    const int maxSize = CCConfiguration::sharedConfiguration()->getMaxTextureSize();
    // A quarter as many letters as the texture may have pixels: at a limit of 2048 that is 512
    // letters, so the line is too wide as soon as each W takes more than 4 pixels.
    const std::string tooWide(static_cast<size_t>(maxSize) / 4, 'W');
    CCLabelTTF* label = CCLabelTTF::create("Hi", "Arial", 16);
    // Shows that "Hi" does leave ink, so the empty frame further down means something. Drawing
    // used up this label, hence the new one.
    ASSERT_FALSE(ink(label).empty());
    label = CCLabelTTF::create("Hi", "Arial", 16);
    testing::internal::CaptureStdout();
    label->setString(tooWide.c_str());
    const std::string log = testing::internal::GetCapturedStdout();
    // The text is kept although it could not be rendered; only the picture and the size go.
    EXPECT_EQ(label->getString(), tooWide);
    EXPECT_EQ(label->getContentSize().width, 0);
    EXPECT_NE(log.find("CCLabelTTF: a text of " + std::to_string(tooWide.size()) +
                       " bytes cannot be rendered"),
              std::string::npos)
        << log;
    EXPECT_TRUE(ink(label).empty()) << "the old text no longer shows";

    // A failed text must not leave the label blank for good, so a fitting text follows a failing
    // one on the same label.
    label = CCLabelTTF::create("Hi", "Arial", 16);
    label->setString(tooWide.c_str());
    label->setString("Ho");
    EXPECT_FALSE(ink(label).empty()) << "the next text that fits shows again";
}

}  // namespace
