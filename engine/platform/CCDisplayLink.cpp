/*
 * Counts display refreshes down and calls the target when the count runs out. Link and loop point
 * at each other without owning, so joining another loop and destruction both go through invalidate
 * first.
 */
#include "engine/platform/CCDisplayLink.h"

#include <algorithm>

#include "engine/platform/CCEventLoop.h"

CCDisplayLink::CCDisplayLink(Target target, int frameInterval)
    : m_target(std::move(target)),
      m_frameInterval(std::max(frameInterval, 1)),
      m_refreshesLeft(m_frameInterval) {}

CCDisplayLink::~CCDisplayLink() {
    invalidate();
}

void CCDisplayLink::addToEventLoop(CCEventLoop* loop) {
    invalidate();
    m_loop = loop;
    if (m_loop) m_loop->addDisplayLink(this);
}

void CCDisplayLink::invalidate() {
    if (m_loop) m_loop->removeDisplayLink(this);
    m_loop = nullptr;
}

void CCDisplayLink::refresh() {
    // With an interval of 3, two refreshes return here and the third reloads the count and calls
    // the target.
    if (--m_refreshesLeft > 0) return;
    m_refreshesLeft = m_frameInterval;
    m_target();
}
