#include "engine/platform/CCEventLoop.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <gtest/gtest.h>

#include "engine/CCApplication.h"
#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "tests/support/SurfaceViewTest.h"

namespace {

// A flood of window events that send the application away and back, each taking the application
// a while: far more work than a frame's pass may do, fewer events than the queue holds.
constexpr int kFloodEvents = 20000;
constexpr auto kEventWork = std::chrono::microseconds(50);
// The frames a run lasts at most, when nothing else ends it.
constexpr int kLastFrame = 30;

// A scene that counts its frames, notes whether the flood still waited at its first, may raise
// a signal at its first, and ends the run at the last frame.
class FloodScene : public CCScene {
public:
    explicit FloodScene(int signal) : m_signal(signal) {
        init();
        scheduleUpdate();
        autorelease();
    }
    void update(float) override {
        if (++frames == 1) {
            floodWaitedAtFirstFrame = SDL_HasEvent(SDL_WINDOWEVENT);
            if (m_signal != 0) std::raise(m_signal);
        }
        if (frames < kLastFrame) return;
        unscheduleUpdate();
        CCEventLoop::sharedEventLoop()->quit();
    }
    int frames = 0;
    bool floodWaitedAtFirstFrame = false;

private:
    int m_signal;
};

class FloodedApplication : public CCApplication {
public:
    explicit FloodedApplication(int signal) : m_signal(signal) {}
    bool applicationDidFinishLaunching() override {
        CCDirector* director = CCDirector::sharedDirector();
        director->setAnimationInterval(1.0 / 60);
        scene = new FloodScene(m_signal);
        director->runWithScene(scene);
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        for (int i = 0; i < kFloodEvents; ++i) {
            event.window.event = i % 2 ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_MINIMIZED;
            SDL_PushEvent(&event);
        }
        return true;
    }
    void applicationDidEnterBackground() override { std::this_thread::sleep_for(kEventWork); }
    void applicationWillEnterForeground() override { std::this_thread::sleep_for(kEventWork); }
    FloodScene* scene = nullptr;

private:
    int m_signal;
};

class EventLoopFlood : public SurfaceViewTest {
protected:
    void TearDown() override {
        dropTheFlood();
        SurfaceViewTest::TearDown();
    }
    // Drops what is left of the flood and brings the loop back from the background.
    void dropTheFlood() {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_Event restored = {};
        restored.type = SDL_WINDOWEVENT;
        restored.window.event = SDL_WINDOWEVENT_RESTORED;
        post(restored);
        pumpEvents();
    }
};

// The first frame is drawn while most of the flood still waits: a pass takes the events for a
// bounded time, not all of them.
TEST_F(EventLoopFlood, FramesAreDrawnWhileAFloodOfEventsIsTaken) {
    FloodedApplication application(0);
    application.run();
    EXPECT_TRUE(application.scene->floodWaitedAtFirstFrame);
    EXPECT_EQ(application.scene->frames, kLastFrame);
}

// SIGTERM and SIGINT end the run at the next pass, ahead of the events that wait; the handlers
// the process had before come back when the run ends.
class EndSignal : public EventLoopFlood, public testing::WithParamInterface<int> {};

TEST_P(EndSignal, StopsTheRunAheadOfTheWaitingEvents) {
    const int signal = GetParam();
    struct sigaction before = {};
    sigaction(signal, nullptr, &before);
    FloodedApplication application(signal);
    application.run();
    EXPECT_EQ(application.scene->frames, 1);
    EXPECT_TRUE(SDL_HasEvent(SDL_WINDOWEVENT)) << "the flood was left waiting";
    struct sigaction after = {};
    sigaction(signal, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

INSTANTIATE_TEST_SUITE_P(EventLoopFlood, EndSignal, testing::Values(SIGTERM, SIGINT));

}  // namespace
