#pragma once
#include <memory>

#include "engine/platform/CCDisplayLink.h"

// Ties a display link to the director's main loop: every frame of the game starts here. Each
// start or change of interval replaces the display link, so there is never more than one.
// One per process, made on first use and kept until destroy.
class CCDirectorCaller {
public:
    static CCDirectorCaller* sharedDirectorCaller();
    static void destroy();

    CCDirectorCaller(const CCDirectorCaller&) = delete;
    CCDirectorCaller& operator=(const CCDirectorCaller&) = delete;
    ~CCDirectorCaller();

    // (Re)creates the display link with the stored interval.
    void startMainLoop();
    // The interval becomes the seconds times the display's 60 refreshes, cut to a whole number
    // (1/60 s: 1, 1/30 s: 2, 0.25 s: 15); then the display link is (re)created.
    void setAnimationInterval(double seconds);
    // The display link's action: one run of the director's main loop.
    void doCaller();

    int getInterval() const { return m_interval; }
    void setInterval(int interval) { m_interval = interval; }
    const CCDisplayLink* getDisplayLink() const { return m_displayLink.get(); }

private:
    CCDirectorCaller() = default;

    std::unique_ptr<CCDisplayLink> m_displayLink;
    int m_interval = 1;  // display refreshes per call of the main loop
};
