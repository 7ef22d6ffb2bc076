#include "engine/CCActionInterval.h"

#include <algorithm>
#include <cfloat>

bool CCActionInterval::initWithDuration(float duration) {
    m_fDuration = duration == 0 ? FLT_EPSILON : duration;
    m_elapsed = 0;
    m_bFirstTick = true;
    return true;
}

CCObject* CCActionInterval::copyWithZone(CCZone* zone) {
    CCActionInterval* copy = zone && zone->m_pCopyObject
                                 ? static_cast<CCActionInterval*>(zone->m_pCopyObject)
                                 : new CCActionInterval();
    CCZone base(copy);
    CCFiniteTimeAction::copyWithZone(&base);
    copy->initWithDuration(m_fDuration);
    return copy;
}

bool CCActionInterval::isDone() {
    return m_elapsed >= m_fDuration;
}

void CCActionInterval::startWithTarget(CCNode* target) {
    CCFiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_bFirstTick = true;
}

void CCActionInterval::step(float dt) {
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    const float t = m_elapsed / std::max(m_fDuration, FLT_EPSILON);
    update(std::clamp(t, 0.0f, 1.0f));
}
