#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

union SDL_Event;
class CCDisplayLink;

// The main thread's loop: it takes the window system's events and waits for the display's next
// refresh, hands the events to the surface view (touches, keys, text, size changes) and to the
// application (minimised and restored: background and foreground), and lets every display link
// count each refresh. The display refreshes kRefreshRate times a second on a monotonic clock;
// refreshes missed while a frame ran long are not made up. The window system's queue is read
// once a pass, and events are handled for a bounded time between two refreshes, so that a flood
// of input (a long text typed or pasted, a storm of resizes) is taken over many frames, which
// keep being drawn, instead of holding the screen until the last event is handled. The wait for
// the next refresh reads no events: a pass whose reading outlasted a refresh is followed by a
// frame at once. A request to end (a quit event anywhere in the queue, SIGINT or SIGTERM) is seen
// at the next pass, ahead of the events before it. One per process, made on first use.
class CCEventLoop {
public:
    static constexpr int kRefreshRate = 60;
    // How long one pass may handle events before the display links get their refresh: half a
    // frame, so that a frame is drawn at least every other refresh however many events wait.
    // At least one event is handled each pass.
    static constexpr int kEventBudgetMicroseconds = 8000;

    static CCEventLoop* sharedEventLoop();

    CCEventLoop(const CCEventLoop&) = delete;
    CCEventLoop& operator=(const CCEventLoop&) = delete;

    // Runs until a quit event arrives (the window was closed) or the process is asked to end
    // (SIGINT, SIGTERM: while it runs, the loop holds the handlers of both signals and puts back
    // the ones before when it returns).
    void run();
    // Ends run() at its next pass, from the main thread or any other: a quit event joins the
    // queue and wakes a loop that waits for the next refresh; the events before it are left.
    void quit();
    // Handles the events waiting, in order, for at most the event budget, then returns; a quit
    // event in the queue, or a signal to end, ends the pass at once and marks the loop to stop.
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
    // Sleeps until the time or until quit() wakes it, whichever comes first.
    void waitUntil(std::chrono::steady_clock::time_point time);

    std::mutex m_waitMutex;
    std::condition_variable m_wake;
    bool m_wakeAsked = false;  // under m_waitMutex: quit() was called since the last wait

    std::vector<CCDisplayLink*> m_displayLinks;
    bool m_quit = false;
    bool m_minimized = false;
};
