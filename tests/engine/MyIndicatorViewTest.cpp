/*
 * Draws a busy overlay over a running scene and checks its pixels and its hold on touches. The
 * fixture puts a touch-counting layer over a plain red field, and the tests add the overlay's view
 * to the controller's view, which is the surface. Mouse events are posted and then pumped, and the
 * layer's counters show which of them got past the overlay. Pixels are read back only after a
 * fresh drawScene. The last test needs no surface and queries the controller alone.
 */
#include "engine/platform/MyIndicatorView.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/platform/CCEGLView.h"
#include "engine/platform/RootViewController.h"
#include "tests/support/SurfaceViewTest.h"

namespace {

// A layer that takes every touch and counts those that begin and end.
class TapCounter : public CCLayer {
public:
    TapCounter() {
        init();
        // One-by-one mode selects the single-touch callbacks below; the default mode would call
        // the ccTouches variants and leave both counters at zero.
        setTouchMode(kCCTouchesOneByOne);
        setTouchEnabled(true);
        // Gives up the reference from new, so the layer lives on only through the scene that
        // addChild puts it in.
        autorelease();
    }
    bool ccTouchBegan(CCTouch*, CCEvent*) override {
        ++began;
        // Claims the touch; without true here the matching ccTouchEnded would not arrive.
        return true;
    }
    void ccTouchEnded(CCTouch*, CCEvent*) override { ++ended; }
    int began = 0;
    int ended = 0;
};

class IndicatorOverSurface : public SurfaceViewTest {
protected:
    void SetUp() override {
        SurfaceViewTest::SetUp();
        glView->setDesignResolutionSize(kWidth, kHeight, kResolutionExactFit);
        CCScene* scene = CCScene::create();
        // A red field, so that the dimming shows in the red channel and the spinner's white in
        // the others.
        scene->addChild(CCLayerColor::createWithColor(ccc4(200, 0, 0, 255)));
        taps = new TapCounter();
        scene->addChild(taps);
        director->runWithScene(scene);
        // The scene is entered on the first drawn frame, and only then does the layer register for
        // touches.
        director->drawScene();
        controller.setView(surface.get());
    }
    void TearDown() override {
        // Also runs after tests that have already removed the view, so a second removal must be
        // harmless.
        indicator.removeFromSuperview();
        SurfaceViewTest::TearDown();
    }

    void mouse(Uint32 type, int x, int y) {
        SDL_Event event = {};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        post(event);
    }
    void tap(int x, int y) {
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        mouse(SDL_MOUSEBUTTONUP, x, y);
        pumpEvents();
    }

    RootViewController controller;
    MyIndicatorView indicator;
    TapCounter* taps = nullptr;  // owned by the scene
};

TEST_F(IndicatorOverSurface, DarkensTheFrameByHalfWithTheSpinnerAtTheCentre) {
    controller.view()->addSubview(indicator.view());
    director->drawScene();
    const RgbaImage frame = readFrame();

    for (const auto& corner : {std::pair<int, int>{0, 0},
                               {kWidth - 1, 0},
                               {0, kHeight - 1},
                               {kWidth - 1, kHeight - 1}}) {
        const Rgba pixel = frame.at(corner.first, corner.second);
        // Half of the field's red 200 is 100, with one step allowed for rounding.
        EXPECT_NEAR(pixel.r, 100, 1) << corner.first << "," << corner.second;
        EXPECT_EQ(pixel.g, 0);
    }
    // The spinner: white spokes (green above zero) around the centre, none at the very centre.
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    // The bounds start inside out, so the first lit pixel sets all four, and right stays -1 if
    // none is found.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (frame.at(x, y).g > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "no spinner drawn";
    // Pixel indices run from 0, so a width of 480 would have its middle at 239.5.
    EXPECT_NEAR((left + right) / 2.0, (kWidth - 1) / 2.0, 1.0);
    EXPECT_NEAR((top + bottom) / 2.0, (kHeight - 1) / 2.0, 1.0);
    EXPECT_NEAR(right - left + 1, 2 * MyIndicatorView::kOuterRadius, 3.0);
    EXPECT_EQ(frame.at(kWidth / 2, kHeight / 2).g, 0);
}

TEST_F(IndicatorOverSurface, SwallowsEveryTapWhileShownAndNoneOnceRemoved) {
    controller.view()->addSubview(indicator.view());
    // One tap lands in a corner and one on the spinner, so the whole area must block touches.
    tap(5, 5);
    tap(kWidth / 2, kHeight / 2);
    EXPECT_EQ(taps->began, 0);
    EXPECT_EQ(taps->ended, 0);

    indicator.view()->removeFromSuperview();
    director->drawScene();
    EXPECT_EQ(readFrame().at(0, 0).r, 200);  // no longer dimmed
    tap(5, 5);
    EXPECT_EQ(taps->began, 1);
    EXPECT_EQ(taps->ended, 1);
}

TEST_F(IndicatorOverSurface, ATouchThatBeganBeneathEndsBeneathAndOneBegunOnItStaysOnIt) {
    mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    // Pumped before the overlay is added, so that the press reaches the layer beneath.
    pumpEvents();
    controller.view()->addSubview(indicator.view());
    mouse(SDL_MOUSEBUTTONUP, 5, 5);
    pumpEvents();
    EXPECT_EQ(taps->began, 1);
    EXPECT_EQ(taps->ended, 1);

    mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    pumpEvents();
    indicator.removeFromSuperview();
    mouse(SDL_MOUSEBUTTONUP, 5, 5);
    pumpEvents();
    // The counts stay at 1 from the first touch: the layer gets neither the second press nor its
    // release, though the overlay is gone by then.
    EXPECT_EQ(taps->began, 1);
    EXPECT_EQ(taps->ended, 1);
}

TEST(RootViewController, KeepsTheGameInLandscapeWithoutAStatusBar) {
    const RootViewController controller;
    EXPECT_TRUE(
        controller.shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft));
    EXPECT_TRUE(
        controller.shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationLandscapeRight));
    EXPECT_FALSE(controller.shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationPortrait));
    EXPECT_FALSE(controller.shouldAutorotateToInterfaceOrientation(
        UIInterfaceOrientationPortraitUpsideDown));
    // Bits 3 and 4 are the two landscape orientations, giving 8 + 16 = 24.
    EXPECT_EQ(controller.supportedInterfaceOrientations(), (1u << 3) | (1u << 4));
    EXPECT_TRUE(controller.prefersStatusBarHidden());
}

}  // namespace
