#pragma once
#include "engine/core/CCObject.h"

class CCSet;
class CCTouchDelegate;

// One registration with the touch dispatcher: a receiver and its priority (lower numbers are
// offered touches first). The handler retains the receiver's object side while it exists, so a
// registered receiver lives until it is removed.
class CCTouchHandler : public CCObject {
public:
    ~CCTouchHandler() override;
    virtual bool initWithDelegate(CCTouchDelegate* delegate, int priority);

    CCTouchDelegate* getDelegate() const { return m_pDelegate; }
    int getPriority() const { return m_nPriority; }

protected:
    CCTouchDelegate* m_pDelegate = nullptr;
    int m_nPriority = 0;
};

// A receiver of whole touch sets.
class CCStandardTouchHandler : public CCTouchHandler {
public:
    static CCStandardTouchHandler* handlerWithDelegate(CCTouchDelegate* delegate, int priority);
};

// A receiver of single touches: it keeps the touches it claimed until their end or cancel, and
// may swallow them so that receivers of lower rank never see them.
class CCTargetedTouchHandler : public CCTouchHandler {
public:
    ~CCTargetedTouchHandler() override;
    static CCTargetedTouchHandler* handlerWithDelegate(CCTouchDelegate* delegate, int priority,
                                                       bool swallowsTouches);
    using CCTouchHandler::initWithDelegate;
    bool initWithDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);

    bool isSwallowsTouches() const { return m_bSwallowsTouches; }
    void setSwallowsTouches(bool swallows) { m_bSwallowsTouches = swallows; }
    // The touches this receiver claimed and that have not ended; retained.
    CCSet* getClaimedTouches() const { return m_pClaimedTouches; }

private:
    bool m_bSwallowsTouches = false;
    CCSet* m_pClaimedTouches = nullptr;  // owned
};
