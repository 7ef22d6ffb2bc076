/*
 * Turns a node to an absolute angle at an even rate: the start takes the node's rotation and the
 * way left to go, and each update sets the rotation from those two.
 */
#include "engine/extension/CCBRotateTo.h"

#include "engine/CCNode.h"

CCBRotateTo* CCBRotateTo::create(float duration, float angle) {
    auto* rotate = new CCBRotateTo();
    rotate->initWithDuration(duration, angle);
    rotate->autorelease();
    return rotate;
}

bool CCBRotateTo::initWithDuration(float duration, float angle) {
    CCActionInterval::initWithDuration(duration);
    m_fDstAngle = angle;
    return true;
}

CCObject* CCBRotateTo::copyWithZone(CCZone* zone) {
    CCBRotateTo* copy = zone && zone->m_pCopyObject ? static_cast<CCBRotateTo*>(zone->m_pCopyObject)
                                                    : new CCBRotateTo();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    copy->initWithDuration(m_fDuration, m_fDstAngle);
    return copy;
}

void CCBRotateTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_fStartAngle = target->getRotation();
    m_fDiffAngle = m_fDstAngle - m_fStartAngle;
}

// From 30 to 90 the difference is 60, so t = 0.5 sets 60, and t = 1 lands on the destination.
void CCBRotateTo::update(float t) {
    if (m_pTarget) m_pTarget->setRotation(m_fStartAngle + m_fDiffAngle * t);
}
