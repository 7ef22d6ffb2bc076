#include "engine/platform/EAGLView.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCIMEDispatcher.h"
#include "engine/CCKeypadDelegate.h"
#include "engine/CCKeypadDispatcher.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/CCTouch.h"
#include "engine/platform/CCEGLView.h"
#include "engine/platform/CCEventLoop.h"
#include "tests/engine/TextReceiver.h"
#include "tests/support/ChildTest.h"
#include "tests/support/SurfaceViewTest.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/XvfbDisplay.h"

// Xlib's macros (None, Status, True, …) would clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// A layer that takes every touch one by one and logs "<phase> <id> <x>,<y>" in GL points.
class TouchLog : public CCLayer {
public:
    explicit TouchLog(std::vector<std::string>* log) : m_log(log) {
        init();
        setTouchMode(kCCTouchesOneByOne);
        setTouchEnabled(true);
        autorelease();
    }
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override { return note("began", touch); }
    void ccTouchMoved(CCTouch* touch, CCEvent*) override { note("moved", touch); }
    void ccTouchEnded(CCTouch* touch, CCEvent*) override { note("ended", touch); }
    void ccTouchCancelled(CCTouch* touch, CCEvent*) override { note("cancelled", touch); }

private:
    bool note(const char* phase, CCTouch* touch) {
        const CCPoint at = touch->getLocation();
        m_log->push_back(std::string(phase) + " " + std::to_string(touch->getID()) + " " +
                         std::to_string(static_cast<int>(at.x)) + "," +
                         std::to_string(static_cast<int>(at.y)));
        return true;
    }
    std::vector<std::string>* m_log;
};

// A text field as the engine's own does it: it opens the keyboard when it gets it, and the
// return key ends input.
class Field : public TextReceiver {
public:
    using TextReceiver::TextReceiver;
    void didAttachWithIME() override {
        TextReceiver::didAttachWithIME();
        CCEGLView::sharedOpenGLView()->setIMEKeyboardState(true);
    }
    void didDetachWithIME() override {
        TextReceiver::didDetachWithIME();
        CCEGLView::sharedOpenGLView()->setIMEKeyboardState(false);
    }
    void insertText(const char* typed, int length) override {
        if (std::string(typed, length) == "\n") {
            detachWithIME();
            return;
        }
        TextReceiver::insertText(typed, length);
    }
};

// Counts the back and menu keys it hears.
class Keys : public CCObject, public CCKeypadDelegate {
public:
    void keyBackClicked() override { ++backs; }
    void keyMenuClicked() override { ++menus; }
    int backs = 0;
    int menus = 0;
};

class SurfaceView : public SurfaceViewTest {
protected:
    void SetUp() override {
        SurfaceViewTest::SetUp();
        scene = CCScene::create();
        director->runWithScene(scene);
        director->drawScene();
    }

    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event = {};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.which = which;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.which = which;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        post(event);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event = {};
        event.type = type;
        event.tfinger.touchId = 7;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        post(event);
    }

    CCScene* scene = nullptr;
};

TEST_F(SurfaceView, AResizedWindowIsFittedToTheDesignAndDrawnAtOnce) {
    glView->setDesignResolutionSize(kWidth, kHeight, kResolutionExactFit);
    scene->addChild(CCLayerColor::createWithColor(ccc4(255, 0, 0, 255)));
    const unsigned framesBefore = director->getTotalFrames();

    SDL_SetWindowSize(surface->window(), 120, 80);
    pumpEvents();

    EXPECT_EQ(surface->surfaceSize().width, 120);
    EXPECT_EQ(surface->surfaceSize().height, 80);
    EXPECT_EQ(glView->getFrameSize().width, 120);
    EXPECT_EQ(glView->getFrameSize().height, 80);
    EXPECT_FLOAT_EQ(glView->getScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(glView->getScaleY(), 1.25f);
    EXPECT_EQ(director->getWinSize().width, kWidth);  // the design area stays
    EXPECT_EQ(director->getTotalFrames(), framesBefore + 1);
    // SDL's offscreen surface keeps the size it was made with (a real window's follows, as
    // the window test shows): the frame drawn at once fills what there is.
    const RgbaImage frame = readFrame();
    EXPECT_EQ(frame.at(0, frame.height() - 1), (Rgba{255, 0, 0, 255}));
}

// Under the no-border policy a window that changes shape after the screens were laid out keeps
// showing the part of the design they were laid out against, whole and centred at the largest
// scale that fits, with borders beside it: a maximised window crops none of their edge rows.
// Touches follow the new fit; a design resolution set again fits the window afresh.
TEST_F(SurfaceView, AResizedWindowKeepsTheVisibleDesignAreaWholeUnderNoBorder) {
    struct Case {
        int fromWidth, fromHeight, toWidth, toHeight;
    };
    const Case cases[] = {
        {96, 64, 120, 73},  // wider than the design: borders left and right
        {96, 64, 80, 80},   // taller: borders above and below
        {128, 64, 96, 64},  // a wide start keeps its cropped band
        {96, 48, 60, 90},
    };
    for (const Case& c : cases) {
        SDL_SetWindowSize(surface->window(), c.fromWidth, c.fromHeight);
        pumpEvents();
        glView->setDesignResolutionSize(kWidth, kHeight, kResolutionNoBorder);
        const CCPoint origin = glView->getVisibleOrigin();
        const CCSize visible = glView->getVisibleSize();

        SDL_SetWindowSize(surface->window(), c.toWidth, c.toHeight);
        pumpEvents();
        const std::string at = std::to_string(c.fromWidth) + "x" + std::to_string(c.fromHeight) +
                               " to " + std::to_string(c.toWidth) + "x" +
                               std::to_string(c.toHeight);
        EXPECT_TRUE(glView->getVisibleOrigin().equals(origin)) << at;
        EXPECT_TRUE(glView->getVisibleSize().equals(visible)) << at;
        EXPECT_TRUE(director->getVisibleSize().equals(visible)) << at;
        const float scale = std::min(c.toWidth / visible.width, c.toHeight / visible.height);
        EXPECT_FLOAT_EQ(glView->getScaleX(), scale) << at;
        EXPECT_FLOAT_EQ(glView->getScaleY(), scale) << at;
        // The visible area's corners in window pixels: inside, with equal borders.
        const CCRect& port = glView->getViewPortRect();
        const float left = port.origin.x + origin.x * scale;
        const float bottom = port.origin.y + origin.y * scale;
        const float right = left + visible.width * scale;
        const float top = bottom + visible.height * scale;
        EXPECT_NEAR(left, c.toWidth - right, 0.01f) << at;
        EXPECT_NEAR(bottom, c.toHeight - top, 0.01f) << at;
        EXPECT_TRUE(left >= -0.01f && bottom >= -0.01f) << at;
        EXPECT_TRUE(std::abs(right - left - c.toWidth) < 0.01f ||
                    std::abs(top - bottom - c.toHeight) < 0.01f)
            << at << ": the area does not fill the window's width or height";
    }
    // The window's centre is the visible area's centre for a touch.
    std::vector<std::string> log;
    scene->addChild(new TouchLog(&log));
    SDL_SetWindowSize(surface->window(), kWidth, kHeight);
    pumpEvents();
    glView->setDesignResolutionSize(kWidth, kHeight, kResolutionNoBorder);
    const CCSize fitted = glView->getVisibleSize();
    SDL_SetWindowSize(surface->window(), 120, 73);
    pumpEvents();
    mouse(SDL_MOUSEBUTTONDOWN, 60, 36);
    mouse(SDL_MOUSEBUTTONUP, 60, 36);  // the touch slots are the process's
    pumpEvents();
    ASSERT_EQ(log.size(), 2u);
    int x = -1, y = -1;
    ASSERT_EQ(std::sscanf(log[0].c_str(), "began 0 %d,%d", &x, &y), 2) << log[0];
    EXPECT_NEAR(x, fitted.width / 2, 1) << log[0];
    EXPECT_NEAR(y, fitted.height / 2, 1) << log[0];

    // A fresh fit crops again.
    glView->setDesignResolutionSize(kWidth, kHeight, kResolutionNoBorder);
    EXPECT_FLOAT_EQ(glView->getScaleX(), std::max(120.0f / kWidth, 73.0f / kHeight));
}

TEST_F(SurfaceView, AContentScaleFactorHoldsUntilTheViewIsLaidOutAgainOnTheNextRound) {
    glView->setDesignResolutionSize(kWidth / 2, kHeight / 2, kResolutionExactFit);
    ASSERT_FLOAT_EQ(glView->getScaleX(), 2.0f);
    const unsigned framesBefore = director->getTotalFrames();

    EXPECT_TRUE(glView->setContentScaleFactor(3.0f));
    EXPECT_FLOAT_EQ(glView->getScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(glView->getScaleY(), 3.0f);
    EXPECT_EQ(director->getTotalFrames(), framesBefore);  // no layout inside the call

    pumpEvents();
    EXPECT_FLOAT_EQ(glView->getScaleX(), 2.0f);  // the layout fitted the design again
    EXPECT_FLOAT_EQ(glView->getScaleY(), 2.0f);
    EXPECT_EQ(director->getTotalFrames(), framesBefore + 1);
}

TEST_F(SurfaceView, TheMouseIsOneFingerAndTouchesFromTheScreenGoByTheirOwnFingerIds) {
    std::vector<std::string> log;
    scene->addChild(new TouchLog(&log));
    mouse(SDL_MOUSEBUTTONDOWN, 10, 4);
    mouse(SDL_MOUSEMOTION, 20, 14);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 4, SDL_TOUCH_MOUSEID);  // a touch SDL also tells as a click
    mouse(SDL_MOUSEBUTTONUP, 30, 24);
    mouse(SDL_MOUSEMOTION, 40, 34);  // no button down: nothing
    pumpEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 10,60", "moved 0 20,50", "ended 0 30,40"}));

    // Two fingers whose 64-bit ids share their low 32 bits are two touches.
    log.clear();
    const SDL_FingerID first = 0x100000005, second = 0x200000005;
    finger(SDL_FINGERDOWN, first, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, second, 0.5f, 0.25f);
    finger(SDL_FINGERMOTION, second, 0.75f, 0.25f);
    finger(SDL_FINGERUP, first, 0.25f, 0.5f);
    finger(SDL_FINGERUP, second, 0.75f, 0.25f);
    finger(SDL_FINGERUP, second, 0.75f, 0.25f);  // already up: nothing
    pumpEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 24,32", "began 1 48,48", "moved 1 72,48",
                                             "ended 0 24,32", "ended 1 72,48"}));
}

TEST_F(SurfaceView, TypedTextReachesTheAttachedFieldUntilReturnEndsInput) {
    std::vector<std::string> log;
    Field field("field", &log);
    type("lost");  // nobody holds the keyboard: text input is off
    pumpEvents();
    EXPECT_FALSE(surface->isFirstResponder());

    ASSERT_TRUE(field.attachWithIME());
    EXPECT_TRUE(surface->isFirstResponder());
    type("ab");
    type("\xC3\xA9");  // é, two bytes
    type("cd");
    press(SDLK_BACKSPACE);
    press(SDLK_BACKSPACE);
    press(SDLK_RETURN);
    type("after");
    pumpEvents();

    EXPECT_EQ(field.text, "ab\xC3\xA9");
    EXPECT_FALSE(surface->isFirstResponder());
    EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate(), nullptr);
    EXPECT_EQ(log,
              (std::vector<std::string>{"field attached", "field will show", "field did show",
                                        "field detached", "field will hide", "field did hide"}));
    EXPECT_FALSE(surface->isKeyboardShown());
}

TEST_F(SurfaceView, TheKeyboardBandShowsAndHidesForEveryReceiverNewestFirst) {
    std::vector<std::string> log;
    TextReceiver bystander("bystander", &log);
    Field field("field", &log);
    ASSERT_TRUE(field.attachWithIME());
    EXPECT_FALSE(surface->isKeyboardShown());  // the news comes from the event loop
    pumpEvents();
    EXPECT_TRUE(surface->isKeyboardShown());
    EXPECT_EQ(log,
              (std::vector<std::string>{"field attached", "field will show", "bystander will show",
                                        "field did show", "bystander did show"}));

    // The band covers the bottom of the view; before showing it lay just below.
    const float band = kHeight * EAGLView::kKeyboardHeightShare;
    ASSERT_FALSE(bystander.heard.empty());
    const CCIMEKeyboardNotificationInfo& shown = bystander.heard.back();
    EXPECT_FLOAT_EQ(shown.begin.origin.y, -band);
    EXPECT_FLOAT_EQ(shown.end.origin.y, 0);
    EXPECT_FLOAT_EQ(shown.end.size.width, kWidth);
    EXPECT_FLOAT_EQ(shown.end.size.height, band);
    EXPECT_FLOAT_EQ(shown.duration, EAGLView::kKeyboardAnimationSeconds);

    log.clear();
    ASSERT_TRUE(field.detachWithIME());
    pumpEvents();
    EXPECT_FALSE(surface->isKeyboardShown());
    EXPECT_EQ(log,
              (std::vector<std::string>{"field detached", "field will hide", "bystander will hide",
                                        "field did hide", "bystander did hide"}));
    EXPECT_FLOAT_EQ(bystander.heard.back().begin.origin.y, 0);
    EXPECT_FLOAT_EQ(bystander.heard.back().end.origin.y, -band);
}

TEST_F(SurfaceView, TheKeyboardBandIsInDesignPointsWhenTheDesignIsCropped) {
    // A 96 x 64 surface showing a 48 x 48 design without borders: scale 2, viewport y -16.
    glView->setDesignResolutionSize(48, 48, kResolutionNoBorder);
    std::vector<std::string> log;
    Field field("field", &log);
    ASSERT_TRUE(field.attachWithIME());
    pumpEvents();
    ASSERT_EQ(field.heard.size(), 2u);
    const float band = kHeight * EAGLView::kKeyboardHeightShare;
    const CCIMEKeyboardNotificationInfo& shown = field.heard.back();
    EXPECT_FLOAT_EQ(shown.begin.origin.y, (-band - 16) / 2);
    EXPECT_FLOAT_EQ(shown.begin.size.height, (band + 16) / 2);
    EXPECT_FLOAT_EQ(shown.end.origin.y, 0);
    EXPECT_FLOAT_EQ(shown.end.size.height, (band + 16) / 2);
    EXPECT_FLOAT_EQ(shown.end.size.width, kWidth / 2.0f);
    field.detachWithIME();
}

TEST_F(SurfaceView, AWheelTurnedWhileTheMouseIsDownAddsNoFingerToItsTouch) {
    std::vector<std::string> log;
    scene->addChild(new TouchLog(&log));
    mouse(SDL_MOUSEBUTTONDOWN, 10, 4);
    turnWheel(1, 48, 32);
    mouse(SDL_MOUSEMOTION, 20, 14);
    mouse(SDL_MOUSEBUTTONUP, 30, 24);
    pumpEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 10,60", "moved 0 20,50", "ended 0 30,40"}));

    // With the mouse up a notch first asks what lies under the pointer: both fingers begin
    // there. This layer keeps the touches it takes, as a button does, so they are taken back
    // before they move (a press of its own would fire), and no pinch follows.
    log.clear();
    turnWheel(1, 48, 32);
    pumpEvents();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 48,32", "began 1 48,32", "cancelled 0 48,32",
                                             "cancelled 1 48,32"}));
}

TEST_F(SurfaceView, EscapeIsTheKeypadsBackKeyOncePerPress) {
    // The dispatcher's registration holds the receiver, so it lives on the heap.
    auto* keys = new Keys();
    keys->autorelease();
    director->getKeypadDispatcher()->addDelegate(keys);
    press(SDLK_ESCAPE);
    SDL_Event held = {};
    held.type = SDL_KEYDOWN;
    held.key.keysym.sym = SDLK_ESCAPE;
    held.key.repeat = 1;
    post(held);
    press(SDLK_a);
    pumpEvents();
    EXPECT_EQ(keys->backs, 1);
    EXPECT_EQ(keys->menus, 0);

    // A field holding the keyboard does not keep Escape from being the back key.
    std::vector<std::string> log;
    Field field("field", &log);
    ASSERT_TRUE(field.attachWithIME());
    press(SDLK_ESCAPE);
    pumpEvents();
    EXPECT_EQ(keys->backs, 2);
    EXPECT_EQ(field.text, "");
    field.detachWithIME();
    director->getKeypadDispatcher()->removeDelegate(keys);
}

// The view's own window on a real X server without a window manager (the child of the test
// below starts with DISPLAY and SDL_VIDEODRIVER=x11), driven through XTest as a player's mouse
// and keyboard would drive it.
class SurfaceViewOnX : public SurfaceView {
protected:
    static constexpr int kWaitMs = 5000;

    void SetUp() override {
        SurfaceView::SetUp();
        x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr);
    }
    void TearDown() override {
        if (x) XCloseDisplay(x);
        SurfaceView::TearDown();
    }
    // Handles the window system's events until the condition holds; false when it never did.
    template <class Condition>
    bool handleEventsUntil(Condition condition, int timeoutMs = kWaitMs) {
        return waitUntil(
            [&] {
                CCEventLoop::sharedEventLoop()->processEvents();
                return condition();
            },
            timeoutMs);
    }
    void pressKey(KeySym key) {
        const KeyCode code = XKeysymToKeycode(x, key);
        XTestFakeKeyEvent(x, code, True, CurrentTime);
        XTestFakeKeyEvent(x, code, False, CurrentTime);
        XSync(x, False);
    }
    // A left click on the view's window, a few pixels into it.
    void clickOnView() {
        int left = 0, top = 0;
        SDL_GetWindowPosition(surface->window(), &left, &top);
        XTestFakeMotionEvent(x, -1, left + 8, top + 8, CurrentTime);
        XTestFakeButtonEvent(x, 1, True, CurrentTime);
        XTestFakeButtonEvent(x, 1, False, CurrentTime);
        XSync(x, False);
    }
    // Another client's window takes the keyboard, then goes: the keyboard is left to nobody,
    // as when a message box closes on a desktop without a window manager.
    void anotherWindowTakesTheKeyboardAndGoes() {
        const Window other = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 8, 8, 0, 0, 0);
        XSelectInput(x, other, StructureNotifyMask);
        XMapWindow(x, other);
        XEvent mapped;
        do XNextEvent(x, &mapped);
        while (mapped.type != MapNotify);
        XSetInputFocus(x, other, RevertToNone, CurrentTime);
        XSync(x, False);
        ASSERT_TRUE(handleEventsUntil([] { return SDL_GetKeyboardFocus() == nullptr; }));
        XDestroyWindow(x, other);
        XSync(x, False);
    }

    Display* x = nullptr;
};

TEST_F(SurfaceViewOnX, DISABLED_APressTakesBackTheKeyboardThatAnotherWindowLeftToNobody) {
    // Without a window manager the window takes the keyboard itself when it shows.
    ASSERT_TRUE(handleEventsUntil([&] { return SDL_GetKeyboardFocus() == surface->window(); }));
    std::vector<std::string> log;
    Field field("field", &log);
    ASSERT_TRUE(field.attachWithIME());
    pressKey(XK_a);
    ASSERT_TRUE(handleEventsUntil([&] { return field.text == "a"; }));

    anotherWindowTakesTheKeyboardAndGoes();
    pressKey(XK_b);
    handleEventsUntil([] { return false; }, 200);
    EXPECT_EQ(field.text, "a");  // no window had the keyboard

    clickOnView();
    EXPECT_TRUE(handleEventsUntil([&] { return SDL_GetKeyboardFocus() == surface->window(); }));
    pressKey(XK_c);
    EXPECT_TRUE(handleEventsUntil([&] { return field.text == "ac"; })) << field.text;
    field.detachWithIME();
}

}  // namespace

TEST(SurfaceViewOnXServer, APressTakesBackTheKeyboardThatAnotherWindowLeftToNobody) {
    if (!XvfbDisplay::installed()) GTEST_SKIP() << "Xvfb is not installed";
    const XvfbDisplay display(320, 240);
    ASSERT_TRUE(display.ok()) << display.error();
    // SDL's video start on X leaves a block of the D-Bus library unreachable: not ours to mend.
    const TempDir dir;
    dir.write("leaks.supp", "leak:libdbus-1.so\n");
    EXPECT_EQ(runTestInChild(
                  "SurfaceViewOnX.DISABLED_APressTakesBackTheKeyboardThatAnotherWindowLeftToNobody",
                  {{"DISPLAY", display.name()},
                   {"SDL_VIDEODRIVER", "x11"},
                   {"LSAN_OPTIONS", "suppressions=" + dir.file("leaks.supp")}}),
              0);
}
