/*
 * Turns a frame time in seconds into a whole number of display refreshes and runs the director
 * from a display link with that interval. setAnimationInterval stores the number and restarts the
 * link, while setInterval only stores it, so its value waits for the next startMainLoop.
 */
#include "engine/platform/CCDirectorCaller.h"

#include <climits>
#include <cmath>

#include "engine/CCDirector.h"
#include "engine/platform/CCEventLoop.h"

namespace {
CCDirectorCaller* s_sharedCaller = nullptr;
}  // namespace

CCDirectorCaller* CCDirectorCaller::sharedDirectorCaller() {
    if (!s_sharedCaller) s_sharedCaller = new CCDirectorCaller();
    return s_sharedCaller;
}

void CCDirectorCaller::destroy() {
    delete s_sharedCaller;
    s_sharedCaller = nullptr;
}

CCDirectorCaller::~CCDirectorCaller() = default;

void CCDirectorCaller::startMainLoop() {
    m_displayLink.reset();
    m_displayLink = std::make_unique<CCDisplayLink>([this] { doCaller(); }, m_interval);
    m_displayLink->addToEventLoop(CCEventLoop::sharedEventLoop());
}

void CCDirectorCaller::setAnimationInterval(double seconds) {
    // Cut toward zero; a value that no int holds (or no number at all) is clamped first.
    const double refreshes = seconds * CCEventLoop::kRefreshRate;
    // The negated test also catches NaN, which fails every comparison. 0.01 s gives 0.6, which is
    // cut to 0, and the display link counts 0 as 1.
    if (!(refreshes > 0))
        m_interval = 0;
    else if (refreshes >= static_cast<double>(INT_MAX))
        m_interval = INT_MAX;
    else
        m_interval = static_cast<int>(refreshes);
    startMainLoop();
}

void CCDirectorCaller::doCaller() {
    CCDirector::sharedDirector()->mainLoop();
}
