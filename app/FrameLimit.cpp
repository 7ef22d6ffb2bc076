#include "app/FrameLimit.h"

#include <climits>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCCommon.h"
#include "engine/platform/CCEventLoop.h"

FrameLimit::FrameLimit(long frames) : m_frames(frames) {
    // Last of all updates, so that the frame it ends has run whole.
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, INT_MAX, false);
}

void FrameLimit::update(float) {
    if (++m_drawn < m_frames) return;
    CCLog("frame limit: %ld frames", m_drawn);
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
    CCEventLoop::sharedEventLoop()->quit();
}
