/*
 * Moves and scales a node along a curve of four equal time spans, for a barrel's kick. The
 * direction is fixed at creation, startWithTarget() notes the rest position, and update() sets
 * position and scale from these rather than adding to the last frame, so rounding does not build
 * up.
 */
#include "game/world/CCRecoil.h"

#include <cmath>

#include "engine/CCNode.h"

namespace {
constexpr float kRadiansPerDegree = 0.017453292f;
}  // namespace

CCRecoil* CCRecoil::create(float duration, float angle, float forward, float offset, float scale) {
    auto* recoil = new CCRecoil();
    recoil->initWithSettings(duration, angle, forward, offset, scale);
    recoil->autorelease();
    return recoil;
}

void CCRecoil::initWithSettings(float duration, float angle, float forward, float offset,
                                float scale) {
    initWithDuration(duration);
    m_angle = angle;
    m_forward = forward;
    m_offset = offset;
    m_scale = scale;
    const float radians = angle * kRadiansPerDegree;
    m_direction = CCPoint(-std::cos(radians), -std::sin(radians));
}

CCObject* CCRecoil::copyWithZone(CCZone* zone) {
    CCRecoil* copy =
        zone && zone->m_pCopyObject ? static_cast<CCRecoil*>(zone->m_pCopyObject) : new CCRecoil();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    copy->initWithSettings(m_fDuration, m_angle, m_forward, m_offset, m_scale);
    return copy;
}

void CCRecoil::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
}

void CCRecoil::update(float) {
    // Without a kick there is no curve: the forward knot divides by the offset.
    if (!m_pTarget || m_offset == 0) return;
    const float q = 4.0f * m_elapsed / m_fDuration;
    const int k = q < 0 ? 0 : (q > 3 ? 3 : static_cast<int>(q));
    // Knots are shares of the offset: offset 10 and forward 4 give 0, 1, -0.4, 0. At q = 1.5 the
    // value is 1 - 1.4 * 0.5 = 0.3, which is 3 points back.
    const float knots[4] = {0, 1, -m_forward / m_offset, 0};
    const float value = k <= 2 ? knots[k] + (knots[k + 1] - knots[k]) * (q - std::floor(q)) : 0;
    m_pTarget->setPosition(CCPoint(m_startPosition.x + m_direction.x * value * m_offset,
                                   m_startPosition.y + m_direction.y * value * m_offset));
    // The scale is set around 1, not around the node's earlier scale; past the rest position the
    // value is negative, so a positive m_scale shrinks the node there.
    m_pTarget->setScale(value * m_scale + 1);
}
