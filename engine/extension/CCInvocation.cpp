/*
 * Binds a target to a handler and calls it only while the target lives, judged by a weak token
 * instead of a retain.
 */
#include "engine/extension/CCInvocation.h"

CCInvocation::CCInvocation(CCObject* target, SEL_CCControlHandler action,
                           CCControlEvent controlEvent)
    : m_action(action), m_target(target), m_controlEvent(controlEvent) {
    // Without a target the token stays empty, and isTargetGone() checks m_target first, so this
    // does not count as destroyed.
    if (target) m_targetLife = target->lifetimeToken();
}

CCInvocation* CCInvocation::create(CCObject* target, SEL_CCControlHandler action,
                                   CCControlEvent controlEvent) {
    auto* invocation = new CCInvocation(target, action, controlEvent);
    invocation->autorelease();
    return invocation;
}

CCObject* CCInvocation::getTarget() const {
    return isTargetGone() ? nullptr : m_target;
}

void CCInvocation::invoke(CCObject* sender) {
    CCObject* target = getTarget();
    if (target && m_action) (target->*m_action)(sender, m_controlEvent);
}
