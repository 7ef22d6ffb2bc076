#pragma once
#include <memory>

#include "engine/core/CCObject.h"

// A control event: one bit per kind (see CCControl.h); masks combine them.
typedef unsigned int CCControlEvent;
// A control's handler: a member function of the target taking the sender and the event.
typedef void (CCObject::*SEL_CCControlHandler)(CCObject* sender, CCControlEvent event);
#define cccontrol_selector(_SELECTOR) static_cast<SEL_CCControlHandler>(&_SELECTOR)

// One target-action pair of a control, registered for one event bit. The target is not
// retained: the invocation watches its lifetime instead, and once the target is destroyed the
// invocation no longer calls it (the control then drops it, see CCControl).
class CCInvocation : public CCObject {
public:
    CCInvocation(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent);
    // Autoreleased.
    static CCInvocation* create(CCObject* target, SEL_CCControlHandler action,
                                CCControlEvent controlEvent);

    // Calls the target's action with the sender and this invocation's event when both exist
    // and the target is alive.
    void invoke(CCObject* sender);

    virtual SEL_CCControlHandler getAction() const { return m_action; }
    // The target; null when none was given or it has been destroyed.
    virtual CCObject* getTarget() const;
    virtual CCControlEvent getControlEvent() const { return m_controlEvent; }

    // Whether the invocation was given a target that has since been destroyed.
    bool isTargetGone() const { return m_target && m_targetLife.expired(); }

private:
    SEL_CCControlHandler m_action;
    CCObject* m_target;  // not retained
    CCControlEvent m_controlEvent;
    std::weak_ptr<const void> m_targetLife;
};
