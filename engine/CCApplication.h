#pragma once

// The application shell: runs the main loop and drives the director at the animation interval.
class CCApplication {
public:
    CCApplication();
    CCApplication(const CCApplication&) = delete;
    CCApplication& operator=(const CCApplication&) = delete;
    virtual ~CCApplication();

    // The one application, or null before it is made.
    static CCApplication* sharedApplication();
    // Sets how often the display link calls the director.
    virtual void setAnimationInterval(double interval) {}
};
