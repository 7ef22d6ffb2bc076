#pragma once
#include "engine/core/CCObject.h"

// The receiver of the back and menu keys. Every implementer is also a CCObject, which its
// handler retains while it is registered.
class CCKeypadDelegate {
public:
    virtual ~CCKeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// One registration with the keypad dispatcher; it retains the receiver's object side.
class CCKeypadHandler : public CCObject {
public:
    ~CCKeypadHandler() override;
    static CCKeypadHandler* handlerWithDelegate(CCKeypadDelegate* delegate);
    virtual bool initWithDelegate(CCKeypadDelegate* delegate);

    CCKeypadDelegate* getDelegate() const { return m_pDelegate; }

private:
    CCKeypadDelegate* m_pDelegate = nullptr;
    // The receiver's object side, found once at registration: the handler may be released
    // after a receiver that is not an object has gone.
    CCObject* m_pRetained = nullptr;
};
