#include "game/ui/ScreenFit.h"

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCEngineShutdown.h"
#include "tests/support/TestGLView.h"
#include "tests/support/ViewTest.h"

namespace {

TEST(ScreenFit, OnlyRatiosStrictlyBetweenTheBandsEndsAreFitted) {
    struct Case {
        CCSize visible;
        float designWidth, frameWidth;
        float ratio;
        CCSize size;
        CCPoint offset;
    };
    const Case cases[] = {
        // 1024 over 960: read at 960 x 720, scaled by 1.0667, moved by (32, 24).
        {CCSize(1024, 768), 1024, 960, 1024.0f / 960, CCSize(960, 720), CCPoint(32, 24)},
        // Sides that do not divide evenly are rounded up, the offsets down.
        {CCSize(1024, 683), 1024, 960, 1024.0f / 960, CCSize(960, 641), CCPoint(32, 21)},
        // A narrower design than the frame: the layout is read larger and moved back.
        {CCSize(1024, 768), 1024, 1100, 1024.0f / 1100, CCSize(1100, 825), CCPoint(-38, -29)},
        {CCSize(1024, 768), 1024, 1024, 1.0f, CCSize(1024, 768), CCPoint(0, 0)},
        // The ends of the band are not fitted.
        {CCSize(1024, 768), 1.1f, 1, 1.0f, CCSize(1024, 768), CCPoint(0, 0)},
        {CCSize(1024, 768), 0.85f, 1, 1.0f, CCSize(1024, 768), CCPoint(0, 0)},
        {CCSize(1024, 768), 2048, 1024, 1.0f, CCSize(1024, 768), CCPoint(0, 0)},
        // No frame: nothing to fit, nothing divided.
        {CCSize(1024, 768), 1024, 0, 1.0f, CCSize(1024, 768), CCPoint(0, 0)},
    };
    for (const Case& c : cases) {
        const ScreenFit fit = ScreenFit::compute(c.visible, c.designWidth, c.frameWidth);
        EXPECT_FLOAT_EQ(fit.ratio, c.ratio) << c.frameWidth;
        EXPECT_FLOAT_EQ(fit.size.width, c.size.width) << c.frameWidth;
        EXPECT_FLOAT_EQ(fit.size.height, c.size.height) << c.frameWidth;
        EXPECT_FLOAT_EQ(fit.offset.x, c.offset.x) << c.frameWidth;
        EXPECT_FLOAT_EQ(fit.offset.y, c.offset.y) << c.frameWidth;
    }
}

class Screens : public ViewTest {
protected:
    void TearDown() override {
        forgetScreenFit();
        ViewTest::TearDown();
    }
    // A window of the given size showing the 1024 x 768 design without borders.
    void useWindow(float width, float height) {
        auto* window = new TestGLView(width, height);
        director->setOpenGLView(window);
        window->setDesignResolutionSize(1024, 768, kResolutionNoBorder);
    }
};

TEST_F(Screens, TheFitIsTakenFromTheFirstViewAndKept) {
    forgetScreenFit();
    useWindow(960, 720);
    const ScreenFit first = currentScreenFit();
    EXPECT_FLOAT_EQ(first.ratio, 1024.0f / 960);
    EXPECT_FLOAT_EQ(first.size.width, 960);
    EXPECT_FLOAT_EQ(first.size.height, 720);
    useWindow(1024, 768);
    EXPECT_FLOAT_EQ(currentScreenFit().ratio, first.ratio);
    forgetScreenFit();
    EXPECT_FLOAT_EQ(currentScreenFit().ratio, 1.0f);
}

// The kept fit is its director's: the next director, over a window of another size, reads its
// full-screen layouts against its own view, not the size the last one kept.
TEST_F(Screens, ANewDirectorTakesTheFitOfItsOwnView) {
    forgetScreenFit();
    useWindow(960, 720);
    ASSERT_FLOAT_EQ(currentScreenFit().ratio, 1024.0f / 960);
    touches.reset();
    CCEngineShutdown();
    director = CCDirector::sharedDirector();
    useWindow(1024, 768);
    const ScreenFit fit = currentScreenFit();
    EXPECT_FLOAT_EQ(fit.ratio, 1.0f);
    EXPECT_FLOAT_EQ(fit.size.width, 1024);
    EXPECT_FLOAT_EQ(fit.size.height, 768);
}

TEST_F(Screens, WideAndVeryWideScreensByTheVisibleShape) {
    struct Case {
        float width, height;
        bool wide, veryWide;
    };
    const Case cases[] = {
        {1024, 768, false, false},  // 4:3
        {960, 640, true, false},    // 3:2
        {1136, 640, true, true},    // 16:9
        {1450, 1000, true, false},  // exactly 1.45
        {1440, 1000, false, false},
    };
    for (const Case& c : cases) {
        director->setOpenGLView(new TestGLView(c.width, c.height));  // the design as large
        EXPECT_EQ(isWideScreen(), c.wide) << c.width << " x " << c.height;
        EXPECT_EQ(isVeryWideScreen(), c.veryWide) << c.width << " x " << c.height;
    }
}

}  // namespace
