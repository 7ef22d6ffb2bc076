/*
 * Blends a node's four colour shift channels linearly towards a target value. startWithTarget()
 * takes the start value and update() sets the blend for the fraction t it is given; both find the
 * colour shift by a cast of the node.
 */
#include "game/world/CCColorShiftTo.h"

#include "engine/CCNode.h"
#include "engine/CCProtocols.h"

namespace {
CCColorShiftProtocol* colorShiftOf(CCNode* node) {
    return dynamic_cast<CCColorShiftProtocol*>(node);
}
}  // namespace

CCColorShiftTo* CCColorShiftTo::create(float duration, float r, float g, float b, float a) {
    auto* action = new CCColorShiftTo();
    action->initWithDuration(duration, ccColor4F{r, g, b, a});
    action->autorelease();
    return action;
}

bool CCColorShiftTo::initWithDuration(float duration, const ccColor4F& to) {
    if (!CCActionInterval::initWithDuration(duration)) return false;
    m_to = to;
    return true;
}

CCObject* CCColorShiftTo::copyWithZone(CCZone* zone) {
    CCColorShiftTo* copy = zone && zone->m_pCopyObject
                               ? static_cast<CCColorShiftTo*>(zone->m_pCopyObject)
                               : new CCColorShiftTo();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    // The base copy knows only the duration; this hands over the target shift. The start value is
    // read anew when the copy starts.
    copy->initWithDuration(m_fDuration, m_to);
    return copy;
}

void CCColorShiftTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    if (CCColorShiftProtocol* shifted = colorShiftOf(target)) m_from = shifted->getColorShift();
}

void CCColorShiftTo::update(float t) {
    CCColorShiftProtocol* shifted = colorShiftOf(m_pTarget);
    if (!shifted) return;
    // From 0.2 to 0.6 a channel stands at 0.4 when t is 0.5.
    shifted->setColorShift(
        ccColor4F{m_from.r + t * (m_to.r - m_from.r), m_from.g + t * (m_to.g - m_from.g),
                  m_from.b + t * (m_to.b - m_from.b), m_from.a + t * (m_to.a - m_from.a)});
}
