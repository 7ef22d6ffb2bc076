#include "engine/platform/CCEventLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/CCApplication.h"
#include "engine/platform/CCDisplayLink.h"
#include "engine/platform/EAGLView.h"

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
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextRefresh - now).count();
        SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
    }
}

void CCEventLoop::quit() {
    SDL_Event event = {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void CCEventLoop::processEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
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
