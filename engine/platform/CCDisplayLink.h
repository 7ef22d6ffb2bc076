#pragma once
#include <functional>

class CCEventLoop;

// Calls its target once every `frameInterval` display refreshes while it is on an event loop
// (an interval below 1 counts as 1). Invalidating it, or destroying it, takes it off the loop.
class CCDisplayLink {
public:
    using Target = std::function<void()>;

    CCDisplayLink(Target target, int frameInterval);
    ~CCDisplayLink();
    CCDisplayLink(const CCDisplayLink&) = delete;
    CCDisplayLink& operator=(const CCDisplayLink&) = delete;

    void addToEventLoop(CCEventLoop* loop);
    void invalidate();

    int getFrameInterval() const { return m_frameInterval; }
    bool isOnEventLoop() const { return m_loop != nullptr; }

    // One display refresh: the target is called when the interval is over.
    void refresh();

private:
    Target m_target;
    int m_frameInterval;
    int m_refreshesLeft;
    CCEventLoop* m_loop = nullptr;  // not owned
};
