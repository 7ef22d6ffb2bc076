/*
 * Checks the geometry that a progress timer builds for a percentage, and the pixels it draws. Each
 * test makes a timer over a sprite, sets type, midpoint and direction, and then sets the
 * percentage, which builds the vertices. That order matters, because changing the type throws the
 * vertices away. Results are read as vertex positions in the timer's own space, as counts of
 * vertices and draw calls, or as pixels on the surface.
 */
#include "engine/nodes/CCProgressTimer.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "engine/nodes/CCSprite.h"
#include "tests/engine/nodes/SpriteTest.h"

namespace {

// Adds a plain green timer to the sprite fixture. With a single colour everywhere, a pixel says
// only whether that place is drawn; texture mapping is checked by the last test with its own
// sprites.
class ProgressTimer : public SpriteTest {
protected:
    // A timer over a 32 x 32 green sprite, its centre at (48, 32): its own origin lies at
    // (32, 16) of the surface.
    CCProgressTimer* greenTimer() {
        CCSprite* sprite = CCSprite::create();
        sprite->initWithTexture(texture(32, 32, std::vector<Rgba>(32 * 32, kGreen)));
        CCProgressTimer* timer = CCProgressTimer::create(sprite);
        timer->setPosition(CCPoint(48, 32));
        scene->addChild(timer);
        return timer;
    }
    // Whether the pixel at (x, y) of the timer's 32 x 32 area is drawn.
    bool shown(int x, int y) const { return gl.readPixel(32 + x, 16 + y) == kGreen; }
    // Positions in the order in which they are stored, so that a test can check the outline as
    // well as the shape.
    static std::vector<std::pair<float, float>> positions(const CCProgressTimer* timer) {
        std::vector<std::pair<float, float>> out;
        for (int i = 0; i < timer->getVertexDataCount(); ++i)
            out.emplace_back(timer->getVertexData()[i].vertices.x,
                             timer->getVertexData()[i].vertices.y);
        return out;
    }
    using Points = std::vector<std::pair<float, float>>;
};

TEST_F(ProgressTimer, ARadialQuarterIsTheSectorFromTwelveToThreeOClock) {
    CCProgressTimer* timer = greenTimer();
    timer->setPercentage(25);
    // The midpoint first, then the top centre where the sweep starts, the corner it passes and the
    // point it reaches on the right edge. Here y grows upwards.
    const Points expected = {{16, 16}, {16, 32}, {32, 32}, {32, 16}};
    const Points actual = positions(timer);
    // The loop indexes both lists, so a different size has to end the test here.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].first, expected[i].first, 1e-3) << i;
        EXPECT_NEAR(actual[i].second, expected[i].second, 1e-3) << i;
    }
    EXPECT_EQ(drawFrame(), 1u);
    // One probe in the middle of each quarter; only the upper right one is covered.
    EXPECT_TRUE(shown(24, 24));
    EXPECT_FALSE(shown(8, 24));
    EXPECT_FALSE(shown(24, 8));
    EXPECT_FALSE(shown(8, 8));
}

TEST_F(ProgressTimer, RadialCountsAtTheEndsAndAClampedPercentage) {
    CCProgressTimer* timer = greenTimer();
    struct Case {
        float percentage;
        float stored;
        int vertices;
    };
    // The count is 3 (midpoint, start and end of the sweep) plus one for each corner passed. 60
    // percent is 216 degrees, beyond the corners at 45 and 135 but short of 225, so 5; a full turn
    // passes all four and gives 7.
    const Case cases[] = {{0.5f, 0.5f, 3}, {0, 0, 3}, {60, 60, 5}, {150, 100, 7}, {-5, 0, 3}};
    for (const Case& c : cases) {
        timer->setPercentage(c.percentage);
        EXPECT_EQ(timer->getPercentage(), c.stored) << c.percentage;
        EXPECT_EQ(timer->getVertexDataCount(), c.vertices) << c.percentage;
    }
    timer->setPercentage(100);
    drawFrame();
    for (const auto& [x, y] : Points{{1, 1}, {30, 1}, {1, 30}, {30, 30}, {16, 16}})
        EXPECT_TRUE(shown(static_cast<int>(x), static_cast<int>(y))) << x << "," << y;
    timer->setPercentage(0);
    drawFrame();
    // At 0 percent three vertices remain but enclose no area, so even a point on the line where
    // the sweep starts is empty.
    EXPECT_FALSE(shown(16, 24));
}

TEST_F(ProgressTimer, BarsGrowFromTheMidpointAlongTheChosenAxisAndStayInside) {
    struct Case {
        CCPoint midpoint;
        float percentage;
        int firstColumn, lastColumn;
    };
    // The bar is centred on the midpoint and then pushed inside. 40 percent around 0.9 would be
    // 0.7 to 1.1, so it moves left by 0.1; 0.6 x 32 is 19.2, and column 19 counts as its centre,
    // 19.5, is covered.
    const Case cases[] = {
        {CCPoint(0, 0.5f), 50, 0, 15},      // the left half at full height
        {CCPoint(0.9f, 0.5f), 40, 19, 31},  // shifted back inside: x 0.6 .. 1.0
        {CCPoint(0.5f, 0.5f), 50, 8, 23},
    };
    for (const Case& c : cases) {
        // Takes away the timer of the previous case, which would add a draw call and pixels of its
        // own.
        scene->removeAllChildrenWithCleanup(true);
        CCProgressTimer* timer = greenTimer();
        timer->setType(kCCProgressTimerTypeBar);
        timer->setMidpoint(c.midpoint);
        // A rate of 0 in y keeps the bar at full height, whatever the percentage.
        timer->setBarChangeRate(CCPoint(1, 0));
        timer->setPercentage(c.percentage);
        ASSERT_EQ(timer->getVertexDataCount(), 4);
        EXPECT_EQ(drawFrame(), 1u);
        EXPECT_TRUE(shown(c.firstColumn, 1)) << c.midpoint.x;
        EXPECT_TRUE(shown(c.lastColumn, 30)) << c.midpoint.x;
        // The neighbouring column must be empty, unless the bar reaches the edge and has no
        // neighbour inside.
        if (c.firstColumn > 0) EXPECT_FALSE(shown(c.firstColumn - 1, 16)) << c.midpoint.x;
        if (c.lastColumn < 31) EXPECT_FALSE(shown(c.lastColumn + 1, 16)) << c.midpoint.x;
    }
}

TEST_F(ProgressTimer, AReversedBarShowsWhatLiesOutsideWithTwoStrips) {
    CCProgressTimer* timer = greenTimer();
    timer->setType(kCCProgressTimerTypeBar);
    timer->setReverseProgress(true);
    timer->setBarChangeRate(CCPoint(1, 0));
    timer->setPercentage(50);
    // Half of the width is hidden around the middle, columns 8 to 23. The strips on either side
    // need 4 vertices each and are drawn separately.
    ASSERT_EQ(timer->getVertexDataCount(), 8);
    EXPECT_EQ(drawFrame(), 2u);
    EXPECT_TRUE(shown(2, 16));
    EXPECT_FALSE(shown(16, 16));
    EXPECT_TRUE(shown(29, 16));
}

TEST_F(ProgressTimer, ChangingTheTypeDrawsNothingUntilThePercentageChanges) {
    CCProgressTimer* timer = greenTimer();
    timer->setPercentage(50);
    timer->setType(kCCProgressTimerTypeBar);
    EXPECT_EQ(timer->getVertexDataCount(), 0);
    EXPECT_EQ(drawFrame(), 0u);
    timer->setMidpoint(CCPoint(2, -1));  // clamped into the unit square
    EXPECT_EQ(timer->getMidpoint().x, 1);
    EXPECT_EQ(timer->getMidpoint().y, 0);
    // A value other than the stored 50, so that the vertices are built for the new type.
    timer->setPercentage(60);
    EXPECT_EQ(drawFrame(), 1u);
}

TEST_F(ProgressTimer, ColourAndOpacityGoToTheSpriteAndIntoEveryVertex) {
    CCProgressTimer* timer = greenTimer();
    timer->setPercentage(100);
    // The vertices exist already, so the setters have to write into them and not only into the
    // sprite.
    timer->setColor(ccc3(10, 20, 30));
    timer->setOpacity(128);
    EXPECT_EQ(timer->getSprite()->getColor().g, 20);
    EXPECT_EQ(timer->getOpacity(), 128);
    for (int i = 0; i < timer->getVertexDataCount(); ++i) {
        // Blue stays 30 beside an alpha of 128; premultiplied it would be about 15.
        EXPECT_EQ(timer->getVertexData()[i].colors.b, 30);
        EXPECT_EQ(timer->getVertexData()[i].colors.a, 128);
    }
    EXPECT_FALSE(timer->isOpacityModifyRGB());
}

TEST_F(ProgressTimer, AFullTimerOverARotatedFrameLooksLikeItsSprite) {
    for (CCProgressTimerType type : {kCCProgressTimerTypeRadial, kCCProgressTimerTypeBar}) {
        scene->removeAllChildrenWithCleanup(true);
        CCSprite* sprite = CCSprite::create();
        sprite->initWithTexture(quadrants(), CCRect(0, 0, 2, 2), true);
        sprite->setScale(8);
        sprite->setPosition(CCPoint(24, 32));
        scene->addChild(sprite);
        // This sprite is not added to the scene: what appears at x 72 is drawn by the timer.
        CCSprite* shownSprite = CCSprite::create();
        shownSprite->initWithTexture(quadrants(), CCRect(0, 0, 2, 2), true);
        CCProgressTimer* timer = CCProgressTimer::create(shownSprite);
        timer->setType(type);
        timer->setScale(8);
        timer->setPosition(CCPoint(72, 32));
        timer->setPercentage(100);
        scene->addChild(timer);
        drawFrame();
        // At scale 8 the 2 x 2 frame covers 16 x 16 points, so an offset of 4 hits the middle of
        // each quadrant. Different colours there would reveal a turned or mirrored frame.
        for (const auto& [dx, dy] : Points{{-4, -4}, {4, -4}, {-4, 4}, {4, 4}})
            EXPECT_EQ(gl.readPixel(72 + static_cast<int>(dx), 32 + static_cast<int>(dy)),
                      gl.readPixel(24 + static_cast<int>(dx), 32 + static_cast<int>(dy)))
                << type << " " << dx << "," << dy;
    }
}

}  // namespace
