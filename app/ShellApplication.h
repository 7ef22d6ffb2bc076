#pragma once
#include "engine/CCApplication.h"

// The application the program runs until the game's start-up exists: it shows the shell scene
// on the 1024 x 768 design area at 60 frames per second, and stops drawing while minimised.
class ShellApplication : public CCApplication {
public:
    // The game's design resolution and frame interval.
    static constexpr float kDesignWidth = 1024;
    static constexpr float kDesignHeight = 768;
    static constexpr double kAnimationInterval = 1.0 / 60;

    // `frameLimit` 0 runs until the window closes.
    explicit ShellApplication(long frameLimit) : m_frameLimit(frameLimit) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    long m_frameLimit;
};
