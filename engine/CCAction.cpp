/*
 * Implements target bookkeeping and copying for the base action, and a wrapper that scales the
 * time fed to an inner action. CCSpeed passes start, step, stop and the done test on, so
 * initWithAction has to set the inner action before any of them is called.
 */
#include "engine/CCAction.h"

#include "engine/CCActionInterval.h"

CCObject* CCAction::copyWithZone(CCZone* zone) {
    CCAction* copy =
        zone && zone->m_pCopyObject ? static_cast<CCAction*>(zone->m_pCopyObject) : new CCAction();
    copy->m_nTag = m_nTag;
    return copy;
}

void CCAction::startWithTarget(CCNode* target) {
    m_pStartTarget = target;
    m_pTarget = target;
}

CCSpeed::~CCSpeed() {
    if (m_pInnerAction) m_pInnerAction->release();
}

CCSpeed* CCSpeed::create(CCActionInterval* action, float speed) {
    auto* result = new CCSpeed();
    result->initWithAction(action, speed);
    result->autorelease();
    return result;
}

bool CCSpeed::initWithAction(CCActionInterval* action, float speed) {
    // Retaining first keeps the action alive when it is the one already held.
    action->retain();
    if (m_pInnerAction) m_pInnerAction->release();
    m_pInnerAction = action;
    m_fSpeed = speed;
    return true;
}

CCObject* CCSpeed::copyWithZone(CCZone* zone) {
    CCSpeed* copy =
        zone && zone->m_pCopyObject ? static_cast<CCSpeed*>(zone->m_pCopyObject) : new CCSpeed();
    // The zone makes the base fill this copy instead of allocating a plain CCAction.
    CCZone base(copy);
    CCAction::copyWithZone(&base);
    auto* inner = static_cast<CCActionInterval*>(m_pInnerAction->copy());
    copy->initWithAction(inner, m_fSpeed);
    // copy() handed over one reference and initWithAction took its own, so this one is dropped.
    inner->release();
    return copy;
}

bool CCSpeed::isDone() {
    return m_pInnerAction->isDone();
}

void CCSpeed::startWithTarget(CCNode* target) {
    CCAction::startWithTarget(target);
    m_pInnerAction->startWithTarget(target);
}

void CCSpeed::stop() {
    m_pInnerAction->stop();
    CCAction::stop();
}

void CCSpeed::step(float dt) {
    // At speed 2 a frame of 0.02 seconds advances the inner action by 0.04.
    m_pInnerAction->step(dt * m_fSpeed);
}

CCAction* CCSpeed::reverse() {
    auto* inner = static_cast<CCActionInterval*>(m_pInnerAction->reverse());
    return inner ? create(inner, m_fSpeed) : nullptr;
}
