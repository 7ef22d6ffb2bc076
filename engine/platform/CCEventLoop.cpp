#include "engine/platform/CCEventLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>

#include "engine/CCApplication.h"
#include "engine/platform/CCDisplayLink.h"
#include "engine/platform/EAGLView.h"

namespace {

// Set by the handler of SIGINT and SIGTERM, the one thing a signal handler may touch; the loop
// reads it at each pass. The window system's own handlers put a quit event at the end of the
// queue, behind a flood of input, and lose it when the queue is full.
volatile std::sig_atomic_t s_endRequested = 0;

void requestEnd(int) {
    s_endRequested = 1;
}

// The handlers of the signals that end the program, held while the loop runs.
class EndSignals {
public:
    EndSignals() {
        s_endRequested = 0;
        struct sigaction action = {};
        action.sa_handler = requestEnd;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < kCount; ++i) sigaction(kSignals[i], &action, &m_before[i]);
    }
    ~EndSignals() {
        s_endRequested = 0;
        for (int i = 0; i < kCount; ++i) sigaction(kSignals[i], &m_before[i], nullptr);
    }
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    static constexpr int kCount = 2;
    static constexpr int kSignals[kCount] = {SIGINT, SIGTERM};
    struct sigaction m_before[kCount];
};

}  // namespace

CCEventLoop* CCEventLoop::sharedEventLoop() {
    static CCEventLoop loop;
    return &loop;
}

void CCEventLoop::addDisplayLink(CCDisplayLink* link) {
    if (std::find(m_displayLinks.begin(), m_displayLinks.end(), link) == m_displayLinks.end())
        m_displayLinks.push_back(link);
}

void CCEventLoop::removeDisplayLink(CCDisplayLink* link) {
    m_displayLinks.erase(std::remove(m_displayLinks.begin(), m_displayLinks.end(), link),
                         m_displayLinks.end());
}

void CCEventLoop::refreshDisplayLinks() {
    // A target may replace display links (a new animation interval) while it runs: each link
    // on the loop when the refresh began counts it once, unless it has left the loop since.
    const std::vector<CCDisplayLink*> links = m_displayLinks;
    for (CCDisplayLink* link : links)
        if (std::find(m_displayLinks.begin(), m_displayLinks.end(), link) != m_displayLinks.end())
            link->refresh();
}

void CCEventLoop::run() {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / kRefreshRate));
    const EndSignals signals;
    m_quit = false;
    Clock::time_point nextRefresh = Clock::now() + period;
    while (true) {
        processEvents();
        if (m_quit) break;
        const Clock::time_point now = Clock::now();
        if (now >= nextRefresh) {
            refreshDisplayLinks();
            nextRefresh += period;
            if (nextRefresh < now) nextRefresh = now + period;
            continue;
        }
        waitUntil(nextRefresh);
    }
}

// The window system's wait would read its whole queue again (SDL pumps it before it waits): in
// a flood whose every event costs the window system's library dearly (characters outside the
// keymap change the keymap twice each), that reading is a second stall between two frames.
void CCEventLoop::waitUntil(std::chrono::steady_clock::time_point time) {
    std::unique_lock<std::mutex> lock(m_waitMutex);
    m_wake.wait_until(lock, time, [this] { return m_wakeAsked; });
    m_wakeAsked = false;
}

void CCEventLoop::quit() {
    SDL_Event event = {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    {
        const std::lock_guard<std::mutex> lock(m_waitMutex);
        m_wakeAsked = true;
    }
    m_wake.notify_one();
}

// The window system's queue is read once per pass: reading it again for each event would let
// a flood that keeps coming hold the pass for as long as it lasts.
void CCEventLoop::processEvents() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end =
        Clock::now() + std::chrono::microseconds(kEventBudgetMicroseconds);
    SDL_Event event;
    SDL_PumpEvents();
    if (s_endRequested || SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) {
        m_quit = true;
        return;
    }
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        handleEvent(event);
        if (event.type == SDL_QUIT || s_endRequested || Clock::now() >= end) break;
    }
    if (s_endRequested) m_quit = true;
}

void CCEventLoop::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        m_quit = true;
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        CCApplication* application = CCApplication::sharedApplication();
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !m_minimized) {
            m_minimized = true;
            if (application) application->applicationDidEnterBackground();
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && m_minimized) {
            m_minimized = false;
            if (application) application->applicationWillEnterForeground();
        }
    }
    if (EAGLView* view = EAGLView::sharedEGLView()) view->handleEvent(event);
}
