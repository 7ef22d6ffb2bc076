#pragma once
#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/FrameWatch.h"
#include "tests/support/RgbaImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/XTestDriver.h"
#include "tests/support/XvfbDisplay.h"
#include "tools/loopback/LoopbackGameWorld.h"
#include "tools/loopback/LoopbackListServer.h"
#include "tools/loopback/LoopbackLoginServer.h"

// A point of the game's design area (1024 x 768 points, origin bottom left), where its layouts
// place their buttons.
struct DesignPoint {
    float x, y;
};

// What a player sees at a design point: a colour, each channel within the tolerance.
struct Look {
    DesignPoint at;
    Rgba colour;
};

// The game program of the build as a player runs it: on an X server of its own (Xvfb, no
// window manager unless a test runs one), its bundle a copy of the sample pack whose client options
// name the loopback servers of the test's process (ephemeral ports), its writable directory its
// own, its output in a log file there. The test plays it only through the X server's input
// (pointer, buttons, wheel, keys) and watches it through screenshots of its window and its log.
// Every wait fails on a native box (a mapped top-level window beside the game's) and on the game's
// end.
class DesktopGame {
public:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 800;
    static constexpr char kTitle[] = "Village Strategy";
    static constexpr float kDesignWidth = 1024;
    static constexpr float kDesignHeight = 768;
    // How long a wait looks for what a player would see: it bounds a hang of a sanitized game on
    // two busy cores, it does not measure speed.
    static constexpr int kWaitSeconds = 120;
    // How far a channel of a look may stray.
    static constexpr int kColourTolerance = 24;
    // The platform user the loopback login server accepts, as the game logs it in on its
    // channel; on the own channel its guest device has the same name.
    static constexpr char kPlatformUser[] = "loopback-player";

    // The servers listen and the display runs; the game is not started yet.
    DesktopGame();
    // Ends the game, then the display and the servers.
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // Why the display or the servers cannot serve; empty when they can.
    std::string setUpError() const;
    // Starts the game with these variables ("NAME=value") added to its environment.
    ::testing::AssertionResult start(const std::vector<std::string>& environment = {});

    // A player's hand on the mouse and the keyboard. Typing begins a moment after the call, as
    // the hand goes from the mouse to the keys.
    static constexpr int kHandToKeysMs = 300;
    void tap(DesignPoint at);
    void pointAt(DesignPoint at);
    void wheel(int notches);
    bool type(const std::string& text);
    bool pressKey(unsigned long keysym);
    // The keyboard focus to the game's window, as a window manager gives it on a click.
    bool focus();
    // Runs a window manager on the display (XvfbDisplay::kWindowManager), has it maximise the
    // game's window and waits until the window has grown to the screen's width; fails when the
    // manager is missing or the window does not grow.
    ::testing::AssertionResult maximize();

    // The text typed in bursts of keys sent at once (XTestDriver::flood).
    bool flood(const std::u32string& text, size_t burst, int pauseMs);
    // Resizes the game's window, as a window manager does.
    bool resize(int width, int height);
    // The frames the game's window shows from now on; null, with the reason added to the
    // failure, while it cannot be watched.
    std::unique_ptr<FrameWatch> watchFrames(std::string& failure) const;

    // How the game ended when asked to by SIGTERM, in seconds from the signal: its window gone,
    // its main function returned (its last log line written) and the process ended. Each is
    // negative when it did not happen within the time given.
    struct Ending {
        double windowGone = -1;
        double mainReturned = -1;
        double exited = -1;
    };
    // The last line the game program logs, as its main function returns.
    static constexpr char kLastLogLine[] = "Engine: the game has ended";
    // Sends SIGTERM and watches the game end for at most the seconds given; killed after them.
    Ending endBySignal(int seconds);

    // Takes screenshots of the window until one shows what the check looks for. Fails, with a
    // picture of the whole screen written to the writable directory, when the time is up, a
    // native box shows, the game ends or a fault line is logged.
    ::testing::AssertionResult waitFor(const std::string& what,
                                       const std::function<bool(const RgbaImage&)>& check,
                                       int seconds = kWaitSeconds);
    ::testing::AssertionResult waitFor(const std::string& what, const std::vector<Look>& looks,
                                       int seconds = kWaitSeconds);
    // Plays the taps and waits for the check, playing them again every kRetapSeconds while the
    // screen shows they were lost, as a player taps again when a tap does nothing: a screen the
    // game has just entered takes no touches until its next frame, and on a slow machine a tap
    // that follows its first look can land in that frame. Only a screen that still shows
    // `lost` is tapped again, so a tap that was taken but is slow to show is not repeated.
    static constexpr int kRetapSeconds = 10;
    ::testing::AssertionResult playUntil(const std::function<void()>& taps, const std::string& what,
                                         const std::function<bool(const RgbaImage&)>& check,
                                         const std::function<bool(const RgbaImage&)>& lost,
                                         int seconds = kWaitSeconds);
    // Taps a point until the looks show, again while the screen still shows those before it.
    ::testing::AssertionResult tapUntil(DesignPoint at, const std::string& what,
                                        const std::vector<Look>& looks,
                                        const std::vector<Look>& before);
    // The last screenshot taken by a wait.
    const RgbaImage& lastShot() const { return m_lastShot; }
    // A screenshot of the game's window now; false while there is none.
    bool screenshot(RgbaImage& shot) const;

    // Whether every channel of the pixel lies within the tolerance of the colour's.
    static bool near(const Rgba& pixel, const Rgba& colour);
    // Whether the screenshot shows every look.
    bool shows(const RgbaImage& shot, const std::vector<Look>& looks) const;
    // The pixel of a design point in a screenshot of the window. The game starts in a window of
    // the design's size, which shows the whole design area; a window of another size later
    // shows it whole too, scaled to fit and centred.
    Rgba pixelAt(const RgbaImage& shot, DesignPoint at) const;
    // Where a design point lies in a screenshot of the window of that size, and the design point
    // of a pixel of it.
    static void toWindow(int width, int height, DesignPoint at, int& x, int& y);
    static DesignPoint toDesign(int width, int height, int x, int y);

    // The log so far, and the lines of it that tell of a fault.
    std::string log() const;
    std::vector<std::string> faultLines() const;
    // The titles of the native boxes that show.
    std::vector<std::string> nativeBoxes() const;
    // Where the test keeps what it writes: the game's writable directory.
    const TempDir& writable() const { return m_writable; }

    LoopbackLoginServer login;
    LoopbackGameWorld world;
    LoopbackListServer lists{login.port()};

private:
    // The root-window pixel of a design point.
    bool toScreen(DesignPoint at, int& x, int& y);
    // What ends a wait before its look shows, or empty.
    std::string fault();
    void stop();

    TempDir m_bundle;
    TempDir m_writable;
    XvfbDisplay m_display{kScreenWidth, kScreenHeight};
    std::optional<XTestDriver> m_input;
    pid_t m_game = -1;
    std::string m_ended;  // how the game ended, once it did
    RgbaImage m_lastShot;
    int m_failedShots = 0;  // screenshots written so far, each under its own name
};
