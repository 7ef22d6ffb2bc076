#include <SDL.h>

#include <cmath>
#include <optional>
#include <utility>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/CCTouch.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCScrollView.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/SurfaceViewTest.h"

namespace {

// A receiver that keeps the touches it takes within its area and counts its presses: a button
// ranked before the map, or after it.
class Button : public CCLayer {
public:
    Button(const CCRect& area, int priority) : m_area(area) {
        init();
        setTouchMode(kCCTouchesOneByOne);
        setTouchPriority(priority);
        setTouchEnabled(true);
        autorelease();
    }
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override {
        return m_area.containsPoint(touch->getLocation());
    }
    void ccTouchEnded(CCTouch*, CCEvent*) override { ++presses; }
    int presses = 0;

private:
    CCRect m_area;
};

// The map's own touch machine as the village's and the battle's are: ranked after the map, under
// the whole window, it follows one touch at a time (a second finger is refused while one is
// followed) and reads a touch that ends or is cancelled within 20 points of where it began as a
// click. It counts the touches it was offered.
class TouchMachine : public CCLayer {
public:
    TouchMachine() {
        init();
        setTouchMode(kCCTouchesOneByOne);
        setTouchPriority(2);
        setTouchEnabled(true);
        autorelease();
    }
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override {
        ++offered;
        if (m_followed) return false;
        m_followed = touch;
        m_start = touch->getLocation();
        return true;
    }
    void ccTouchEnded(CCTouch* touch, CCEvent*) override {
        if (touch != m_followed) return;
        m_followed = nullptr;
        const CCPoint at = touch->getLocation();
        if (std::fabs(at.x - m_start.x) <= 20 && std::fabs(at.y - m_start.y) <= 20) ++clicks;
    }
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override { ccTouchEnded(touch, event); }
    int offered = 0;
    int clicks = 0;

private:
    CCTouch* m_followed = nullptr;
    CCPoint m_start;
};

// A map as the village's: a scroll view over the whole 240 x 160 window onto a 2000 x 1600
// container, zooming between 0.3 and 1.5 with a pinch overshoot of 0.2, offsets kept within
// the content, at scale 1 and offset (-300, -300). The mouse wheel reaches it through the
// platform's own surface.
class WheelOverMap : public SurfaceViewTest {
protected:
    static constexpr int kMapWidth = 240;
    static constexpr int kMapHeight = 160;

    WheelOverMap() : SurfaceViewTest(kMapWidth, kMapHeight) {}

    void SetUp() override {
        SurfaceViewTest::SetUp();
        CCScene* scene = CCScene::create();
        map = CCScrollView::create(CCSize(kMapWidth, kMapHeight), nullptr);
        map->setContentSize(CCSize(2000, 1600));
        map->setMinScale(0.3f);
        map->setMaxScale(1.5f);
        map->setZoomOvershootFactor(0.2f);
        map->setBounceable(false);
        map->setContentOffset(CCPoint(-300, -300), false);
        scene->addChild(map);
        button = new Button(CCRect(0, 0, 40, 40), -1);
        scene->addChild(button);
        hudButton = new Button(CCRect(200, 0, 40, 40), 1);
        scene->addChild(hudButton);
        touchMachine = new TouchMachine();
        scene->addChild(touchMachine);
        director->runWithScene(scene);
        frames.emplace();
        frames->step();
    }
    void TearDown() override {
        frames.reset();
        SurfaceViewTest::TearDown();
    }

    // Turns the wheel and handles the event.
    void wheel(int notches, int x, int y, bool flipped = false) {
        turnWheel(notches, x, y, flipped);
        pumpEvents();
    }
    // The container point under a window pixel, and the window pixel (GL, from the bottom) over
    // a container point.
    CCPoint under(int x, int y) const {
        return map->getContainer()->convertToNodeSpace(CCPoint(x, kMapHeight - y));
    }
    CCPoint over(const CCPoint& point) const {
        return map->getContainer()->convertToWorldSpace(point);
    }

    CCScrollView* map = nullptr;
    Button* button = nullptr;
    Button* hudButton = nullptr;
    TouchMachine* touchMachine = nullptr;
    std::optional<FrameStepper> frames;
};

TEST_F(WheelOverMap, EachNotchIsAZoomStepAboutThePointer) {
    struct Case {
        const char* what;
        float from;
        int notches;
        bool flipped;
        int x, y;
        float to;
    };
    const Case cases[] = {
        {"away from the player zooms in", 1, 1, false, 120, 80, 1.25f},
        {"toward the player zooms out", 1, -1, false, 120, 80, 0.8f},
        {"a flipped wheel turns the other way", 1, 1, true, 120, 80, 0.8f},
        {"two notches are two steps", 0.5f, 2, false, 100, 60, 0.78125f},
        {"a wheel spun hard counts as four notches", 0.5f, 40, false, 120, 80, 1.220703f},
        {"near the right edge the fingers lie above and below", 1, 1, false, 234, 40, 1.25f},
        {"near a corner the pinch shrinks and keeps its step", 1, -1, false, 3, 2, 0.8f},
        {"not below the minimum", 0.35f, -1, false, 120, 80, 0.3f},
        {"on the very corner there is no room for fingers", 1, 1, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        map->setZoomScale(c.from);
        map->setContentOffset(CCPoint(-300, -300), false);
        const CCPoint pointed = under(c.x, c.y);
        wheel(c.notches, c.x, c.y, c.flipped);
        EXPECT_NEAR(map->getZoomScale(), c.to, 1e-4f);
        const CCPoint stays = over(pointed);
        EXPECT_NEAR(stays.x, c.x, 1e-2f);
        EXPECT_NEAR(stays.y, kMapHeight - c.y, 1e-2f);
        EXPECT_EQ(map->getTouches()->count(), 0u);  // every finger of the pinch is lifted
    }
    // The pinch is the map's: its touch machine neither selected nor even saw a finger.
    EXPECT_EQ(touchMachine->offered, 0);
    EXPECT_EQ(touchMachine->clicks, 0);
}

TEST_F(WheelOverMap, AStepPastTheMaximumOvershootsAndSpringsBack) {
    map->setZoomScale(1.4f);
    wheel(1, 120, 80);
    EXPECT_NEAR(map->getZoomScale(), 1.75f, 1e-4f);
    frames->step(20);  // the first frame arms the recovery, then a third of a second
    EXPECT_NEAR(map->getZoomScale(), 1.75f - 19 * 0.5f / 60, 1e-4f);
    frames->step(20);
    EXPECT_FLOAT_EQ(map->getZoomScale(), 1.5f);

    // Two notches from 1.4 stop at the overshoot, 1.8, and come back as well.
    map->setZoomScale(1.4f);
    wheel(2, 120, 80);
    EXPECT_NEAR(map->getZoomScale(), 1.8f, 1e-4f);
    frames->step(40);
    EXPECT_FLOAT_EQ(map->getZoomScale(), 1.5f);
}

TEST_F(WheelOverMap, AWheelTurnedWhileTheMouseDragsLeavesTheDragAlone) {
    SDL_Event press = {};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 80;
    post(press);
    wheel(1, 100, 80);
    SDL_Event move = {};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 110;
    move.motion.y = 80;
    post(move);
    pumpEvents();
    EXPECT_EQ(map->getZoomScale(), 1.0f);
    EXPECT_NEAR(map->getContentOffset().x, -290, 1e-3f);
    EXPECT_NEAR(map->getContentOffset().y, -300, 1e-3f);
    ASSERT_EQ(map->getTouches()->count(), 1u);

    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.x = 110;
    post(release);
    pumpEvents();
    EXPECT_EQ(map->getTouches()->count(), 0u);
    wheel(1, 100, 80);  // with the mouse up the wheel zooms again
    EXPECT_NEAR(map->getZoomScale(), 1.25f, 1e-4f);
}

TEST_F(WheelOverMap, AWheelOverAButtonBeforeTheMapNeitherPressesItNorMovesTheMap) {
    wheel(-1, 20, kMapHeight - 20);
    frames->step(30);
    EXPECT_EQ(button->presses, 0);
    EXPECT_EQ(map->getZoomScale(), 1.0f);
    EXPECT_NEAR(map->getContentOffset().x, -300, 1e-3f);
    EXPECT_NEAR(map->getContentOffset().y, -300, 1e-3f);
    EXPECT_EQ(touchMachine->offered, 0);
}

// Beside a button (or a HUD's plate) that keeps its touches, the pinch along the axis with more
// room would begin a finger on it: it is laid along the other axis, and the map zooms about the
// pointer with the button untouched.
TEST_F(WheelOverMap, AWheelBesideAButtonZoomsTheMapAlongTheOtherAxis) {
    const CCPoint pointed = under(45, kMapHeight - 20);
    wheel(-1, 45, kMapHeight - 20);
    frames->step(30);
    EXPECT_EQ(button->presses, 0);
    EXPECT_NEAR(map->getZoomScale(), 0.8f, 1e-4f);
    const CCPoint stays = over(pointed);
    EXPECT_NEAR(stays.x, 45, 1e-2f);
    EXPECT_NEAR(stays.y, 20, 1e-2f);
    EXPECT_EQ(map->getTouches()->count(), 0u);
    EXPECT_EQ(touchMachine->offered, 0);
}

TEST_F(WheelOverMap, WhatIsRankedAfterTheMapNeverSeesTheWheel) {
    // The map's touch machine under the pointer, then a button ranked after the map.
    const std::pair<int, int> pointers[] = {{120, 80}, {230, 40}};
    for (const auto& [x, fromBottom] : pointers) {
        SCOPED_TRACE(x);
        map->setZoomScale(1);
        wheel(-1, x, kMapHeight - fromBottom);
        frames->step(30);
        EXPECT_NEAR(map->getZoomScale(), 0.8f, 1e-4f);
        EXPECT_EQ(hudButton->presses, 0);
        EXPECT_EQ(touchMachine->offered, 0);
        EXPECT_EQ(touchMachine->clicks, 0);
    }
}

}  // namespace
