/*
 * Covers the way from an interval in seconds to a display link, and from that link to a whole
 * application run. The first two tests use the shared caller and event loop directly, then destroy
 * the caller, because both are process-wide state. The run tests launch a small application whose
 * scene counts its updates and quits the loop at a limit, which is what makes run() return. The
 * last test only posts window events and pumps them, without a run.
 */
#include "engine/platform/CCDirectorCaller.h"

#include <SDL.h>

#include <algorithm>
#include <climits>

#include <gtest/gtest.h>

#include "engine/CCApplication.h"
#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/platform/CCEventLoop.h"
#include "tests/support/SurfaceViewTest.h"

namespace {

TEST(DirectorCaller, TheFrameIntervalIsTheSecondsTimesSixtyCutToAWholeNumber) {
    struct Case {
        double seconds;
        int interval;
    };
    // 0.02 × 60 is 1.2 and is cut to 1. A negative time stops at 0 instead of giving -60, and
    // 1e300 would not fit an int, so it stops at INT_MAX.
    const Case cases[] = {{1.0 / 60, 1}, {1.0 / 30, 2}, {0.02, 1},       {0.25, 15},
                          {0.0, 0},      {-1.0, 0},     {1e300, INT_MAX}};
    CCDirectorCaller* caller = CCDirectorCaller::sharedDirectorCaller();
    for (const Case& c : cases) {
        caller->setAnimationInterval(c.seconds);
        EXPECT_EQ(caller->getInterval(), c.interval) << c.seconds;
        // A display link never waits less than one refresh.
        EXPECT_EQ(caller->getDisplayLink()->getFrameInterval(), std::max(c.interval, 1));
    }
    CCDirectorCaller::destroy();
}

TEST(DirectorCaller, SettingTheIntervalAgainLeavesOneDisplayLink) {
    CCEventLoop* loop = CCEventLoop::sharedEventLoop();
    CCDirectorCaller* caller = CCDirectorCaller::sharedDirectorCaller();
    caller->setAnimationInterval(1.0 / 60);
    caller->setAnimationInterval(1.0 / 30);
    caller->startMainLoop();
    // An assertion that ends the test, because the next line indexes the list.
    ASSERT_EQ(loop->getDisplayLinks().size(), 1u);
    EXPECT_EQ(loop->getDisplayLinks()[0], caller->getDisplayLink());
    EXPECT_EQ(caller->getDisplayLink()->getFrameInterval(), 2);
    CCDirectorCaller::destroy();
    EXPECT_TRUE(loop->getDisplayLinks().empty());
}

// A scene that counts its frames and closes the program after a number of them.
class CountingScene : public CCScene {
public:
    // The constructor gives the reference from new to the autorelease pool, so a CountingScene
    // must be made on the heap and its creator must not release it.
    explicit CountingScene(int frames) : m_limit(frames) {
        init();
        scheduleUpdate();
        autorelease();
    }
    void update(float) override {
        if (++frames < m_limit) return;
        // With a limit of 5 the fifth update lands here. Unscheduling first keeps the count at 5
        // even if another frame runs before the loop stops.
        unscheduleUpdate();
        CCEventLoop::sharedEventLoop()->quit();
    }
    int frames = 0;

private:
    int m_limit;
};

class LaunchingApplication : public CCApplication {
public:
    explicit LaunchingApplication(bool launches) : m_launches(launches) {}
    bool applicationDidFinishLaunching() override {
        ++launches;
        if (!m_launches) return false;
        CCDirector* director = CCDirector::sharedDirector();
        director->setAnimationInterval(1.0 / 60);
        // A plain pointer that owns nothing: the test reads it after run(), so it relies on the
        // director still holding the scene.
        scene = new CountingScene(kFrames);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }

    static constexpr int kFrames = 5;
    int launches = 0, backgrounds = 0, foregrounds = 0;
    CountingScene* scene = nullptr;

private:
    bool m_launches;
};

using ApplicationRun = SurfaceViewTest;

TEST_F(ApplicationRun, ALaunchThatAnswersFalseEndsTheRunAndStartsNothing) {
    LaunchingApplication application(false);
    EXPECT_EQ(application.run(), 0);
    EXPECT_EQ(application.launches, 1);
    EXPECT_TRUE(CCEventLoop::sharedEventLoop()->getDisplayLinks().empty());
    EXPECT_EQ(director->getTotalFrames(), 0u);
}

TEST_F(ApplicationRun, TheDisplayLinkDrivesTheDirectorUntilTheWindowCloses) {
    LaunchingApplication application(true);
    EXPECT_EQ(application.run(), 0);
    EXPECT_EQ(application.launches, 1);
    EXPECT_EQ(application.scene->frames, LaunchingApplication::kFrames);
    // The scene enters during the first frame's drawing and counts from the second on.
    EXPECT_EQ(director->getTotalFrames(), static_cast<unsigned>(LaunchingApplication::kFrames + 1));
    ASSERT_EQ(CCEventLoop::sharedEventLoop()->getDisplayLinks().size(), 1u);
    EXPECT_EQ(CCDirectorCaller::sharedDirectorCaller()->getInterval(), 1);
}

TEST_F(ApplicationRun, MinimisingAndRestoringTheWindowSendsTheApplicationAwayAndBack) {
    LaunchingApplication application(true);
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    // The first restore finds the application already in front and the second minimise finds it
    // already away, so four events give one call each way.
    for (Uint8 change : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED,
                         SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        event.window.event = change;
        post(event);
    }
    pumpEvents();
    EXPECT_EQ(application.backgrounds, 1);
    EXPECT_EQ(application.foregrounds, 1);
}

}  // namespace
