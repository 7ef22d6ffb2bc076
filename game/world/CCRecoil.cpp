#include "game/world/CCRecoil.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/CCNode.h"

namespace {
constexpr float kRadiansPerDegree = 0.017453292f;
}  // namespace

CCRecoil* CCRecoil::create(float duration, float angle, float forward, float offset, float scale) {
    auto* action = new CCRecoil();
    action->initWithDuration(duration, angle, forward, offset, scale);
    action->autorelease();
    return action;
}

bool CCRecoil::initWithDuration(float duration, float angle, float forward, float offset,
                                float scale) {
    if (!CCActionInterval::initWithDuration(duration)) return false;
    m_angle = angle;
    m_forward = forward;
    m_offset = offset;
    m_scale = scale;
    const float radians = angle * kRadiansPerDegree;
    m_direction = CCPoint(-std::cos(radians), -std::sin(radians));
    return true;
}

CCObject* CCRecoil::copyWithZone(CCZone* zone) {
    CCRecoil* copy =
        zone && zone->m_pCopyObject ? static_cast<CCRecoil*>(zone->m_pCopyObject) : new CCRecoil();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    copy->initWithDuration(m_fDuration, m_angle, m_forward, m_offset, m_scale);
    return copy;
}

void CCRecoil::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
}

float CCRecoil::recoilCurve() const {
    const float q = 4 * m_elapsed / std::max(m_fDuration, FLT_EPSILON);
    const float whole = std::floor(q);
    const int k = std::clamp(static_cast<int>(std::min(whole, 4.0f)), 0, 3);
    if (k == 3) return 0;
    const float knots[4] = {0, 1, -m_forward / m_offset, 0};
    const float f = q - whole;
    return knots[k] * (1 - f) + knots[k + 1] * f;
}

void CCRecoil::update(float) {
    // The knots divide by the offset: without one there is no kick to show.
    if (!m_pTarget || m_offset == 0) return;
    const float value = recoilCurve();
    m_pTarget->setPosition(CCPoint(m_startPosition.x + m_direction.x * value * m_offset,
                                   m_startPosition.y + m_direction.y * value * m_offset));
    m_pTarget->setScale(value * m_scale + 1);
}
