/*
 * Checks the text, place, refresh rate and lifetime of the director's three statistics labels. A
 * recording factory passes label creation on to the real one and notes the pointers, so tests can
 * reach labels the director owns and count how often it makes a new set. Installing the factory
 * already makes the first three; a new design size or scale factor adds three more, after which
 * the older pointers must not be used. Timing tests step a fixed frame time, which makes the
 * expected rates exact.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCLabelTTFStatsFactory.h"
#include "engine/nodes/CCSprite.h"
#include "tests/engine/nodes/InkBox.h"
#include "tests/engine/nodes/SpriteTest.h"

namespace {

// The label factory the application installs, noting every label it makes.
class RecordingFactory : public CCLabelTTFStatsFactory {
public:
    // The vector is borrowed from the fixture and has to outlive every createLabel call.
    explicit RecordingFactory(std::vector<CCLabelTTF*>* made) : m_made(made) {}
    CCNode* createLabel(const char* text, const char* fontName, float fontSize) override {
        CCNode* label = CCLabelTTFStatsFactory::createLabel(text, fontName, fontSize);
        // The cast relies on the base factory building its labels as CCLabelTTF.
        m_made->push_back(static_cast<CCLabelTTF*>(label));
        return label;
    }

private:
    std::vector<CCLabelTTF*>* m_made;
};

// The director's statistics over the 96 x 64 surface. Only the last three labels made are
// alive: the director lets the earlier ones go when it makes new ones.
class DirectorStats : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        director->setStatsLabelFactory(std::make_unique<RecordingFactory>(&made));
    }
    // These three follow the order in which the director asks for labels. With fewer than three
    // made, the index wraps round and at() throws. Call them afresh after a change that remakes
    // the labels.
    CCLabelTTF* fps() const { return made.at(made.size() - 3); }
    CCLabelTTF* spf() const { return made.at(made.size() - 2); }
    CCLabelTTF* draws() const { return made.at(made.size() - 1); }

    std::vector<CCLabelTTF*> made;
};

TEST_F(DirectorStats, LabelsOfA1024By768DesignAre57PointsStackedUpFromTheVisibleOrigin) {
    view->setDesignResolutionSize(1024, 768, kResolutionNoBorder);
    ASSERT_EQ(made.size(), 6u);  // at the surface's own design, then at the new one
    const CCPoint origin = director->getVisibleOrigin();
    // Filling the surface takes the larger scale, 96 / 1024 = 0.09375, so 64 pixels show about
    // 682.67 of 768 points. Half the rest is 42.67, and the origin is expected at the whole point
    // 42.
    ASSERT_EQ(origin.y, 42);  // the surface crops the design's top and bottom

    struct Case {
        CCLabelTTF* label;
        const char* text;
        float row;  // the label's centre in label heights from the origin
    };
    // Positions are label centres, so the half puts the lowest label's bottom edge on the origin
    // and each next one a full height above it.
    const Case cases[] = {{fps(), "00.0", 0.5f}, {spf(), "0.000", 1.5f}, {draws(), "000", 2.5f}};
    for (const Case& c : cases) {
        EXPECT_STREQ(c.label->getString(), c.text);
        EXPECT_STREQ(c.label->getFontName(), "Arial");
        EXPECT_EQ(c.label->getFontSize(), 57);
        const CCSize size = c.label->getContentSize();
        EXPECT_EQ(c.label->getPosition().x, origin.x + size.width / 2) << c.text;
        EXPECT_EQ(c.label->getPosition().y, origin.y + size.height * c.row) << c.text;
    }
}

TEST_F(DirectorStats, ValuesRefreshAtMostEveryTenthOfASecondWithTheFramesDrawCalls) {
    for (int i = 0; i < 2; ++i) {
        CCSprite* sprite = CCSprite::create();
        ASSERT_TRUE(sprite->initWithTexture(quadrants()));
        sprite->setPosition(CCPoint(50 + i * 10, 50));
        scene->addChild(sprite);
    }
    director->setDisplayStats(true);
    frames.emplace(0.04f);
    frames->step(2);  // 0.08 s
    EXPECT_STREQ(fps()->getString(), "00.0");
    EXPECT_STREQ(spf()->getString(), "0.000");
    EXPECT_STREQ(draws()->getString(), "000");

    frames->step();  // 0.12 s: three frames in that time
    // 3 frames / 0.12 s = 25. The two earlier frames stayed under 0.1 s, so the placeholders were
    // still up.
    EXPECT_STREQ(fps()->getString(), "25.0");
    EXPECT_STREQ(spf()->getString(), "0.000");  // the stepped clock stands still within a frame
    EXPECT_STREQ(draws()->getString(), "   2") << "the sprites' draw calls, not the labels'";
    EXPECT_EQ(CCDirector::g_uNumberOfDraws, 0u);

    CCLabelTTF* shown = fps();
    CCTexture2D* texture = shown->getTexture();
    // The interval restarted at the refresh: only 0.04 s of it has passed, though 0.16 s have in
    // total.
    frames->step();
    EXPECT_EQ(shown->getTexture(), texture) << "no refresh within 0.1 s";
}

TEST_F(DirectorStats, TheLabelsAreDrawnAtTheBottomLeftOnlyWhileStatisticsAreOn) {
    view->setDesignResolutionSize(320, 213, kResolutionNoBorder);  // 15-point labels, ~5 pixels
    drawFrame();
    // With statistics off the frame must be blank, so that any ink found below can only come from
    // the labels.
    EXPECT_TRUE(InkBox::of(gl.readFrame(), kClear).empty());

    director->setDisplayStats(true);
    drawFrame();
    const InkBox ink = InkBox::of(gl.readFrame(), kClear);
    ASSERT_FALSE(ink.empty());
    EXPECT_LE(ink.left, 2);
    // Rows count from the top of the image here, so the bottom of the surface has the largest
    // values.
    EXPECT_GE(ink.bottom, kHeight - 3);
    EXPECT_LE(ink.right, kWidth / 3);
    EXPECT_GE(ink.top, kHeight / 2) << "three rows of about five pixels each";
}

TEST_F(DirectorStats, ANewDesignOrContentScaleMakesTheLabelsAgain) {
    ASSERT_EQ(made.size(), 3u);
    view->setDesignResolutionSize(1024, 768, kResolutionNoBorder);
    EXPECT_EQ(made.size(), 6u);
    // Taken before the scale changes, because that replaces the label it is read from.
    const float widthAtOne = draws()->getContentSize().width;
    director->setContentScaleFactor(2);
    EXPECT_EQ(made.size(), 9u);
    EXPECT_NEAR(draws()->getContentSize().width, widthAtOne, 1.5f) << "the same size in points";
    // At factor 2 the texture has two pixels for each point, so the text is rendered finer, not
    // larger.
    EXPECT_EQ(draws()->getTexture()->getPixelsWide(),
              static_cast<unsigned>(draws()->getContentSize().width * 2));
    director->setContentScaleFactor(2);
    EXPECT_EQ(made.size(), 9u) << "the same factor again";
}

TEST_F(DirectorStats, WithoutAFactoryTheCountersRunWithoutLabels) {
    director->setStatsLabelFactory(nullptr);
    director->setDisplayStats(true);
    frames.emplace(0.05f);
    frames->step(3);
    // The rate is 20 whether the refresh falls on the second frame (2 / 0.10) or the third (3 /
    // 0.15).
    EXPECT_FLOAT_EQ(director->getFrameRate(), 20);
    EXPECT_EQ(CCDirector::g_uNumberOfDraws, 0u);
}

}  // namespace
