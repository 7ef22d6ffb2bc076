#pragma once
#include <vector>

union SDL_Event;
class CCDisplayLink;

// The main thread's loop: it waits for the window system's events and for the display's next
// refresh, hands the events to the surface view (touches, keys, text, size changes) and to the
// application (minimised and restored: background and foreground), and lets every display link
// count each refresh. The display refreshes kRefreshRate times a second on a monotonic clock;
// refreshes missed while a frame ran long are not made up. One per process, made on first use.
class CCEventLoop {
public:
    static constexpr int kRefreshRate = 60;

    static CCEventLoop* sharedEventLoop();

    CCEventLoop(const CCEventLoop&) = delete;
    CCEventLoop& operator=(const CCEventLoop&) = delete;

    // Runs until a quit event arrives: the window was closed, or the process was asked to end
    // (SIGINT, SIGTERM).
    void run();
    // Ends run() once the events already waiting are handled, from the main thread or any
    // other: a quit event joins the queue and wakes a loop that waits for the next refresh.
    void quit();
    // Handles every event already waiting, then returns.
    void processEvents();
    // One display refresh for every display link on the loop.
    void refreshDisplayLinks();

    // Display links are not owned; they put themselves on and take themselves off.
    void addDisplayLink(CCDisplayLink* link);
    void removeDisplayLink(CCDisplayLink* link);
    const std::vector<CCDisplayLink*>& getDisplayLinks() const { return m_displayLinks; }

private:
    CCEventLoop() = default;
    void handleEvent(const SDL_Event& event);

    std::vector<CCDisplayLink*> m_displayLinks;
    bool m_quit = false;
    bool m_minimized = false;
};
