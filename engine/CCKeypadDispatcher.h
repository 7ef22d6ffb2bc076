#pragma once
#include "engine/core/CCObject.h"

class CCArray;
class CCKeypadDelegate;

// Keeps the receivers registered for the back and menu keys, one handler per registration (a
// receiver added twice has two). The devices this system runs on have neither key, so no
// operation calls the receivers: registration is the whole of the work. The dispatcher retains
// its handlers; the director owns the one dispatcher.
class CCKeypadDispatcher : public CCObject {
public:
    CCKeypadDispatcher();
    ~CCKeypadDispatcher() override;

    // A null delegate does nothing.
    void addDelegate(CCKeypadDelegate* delegate);
    // Removes the first handler of the delegate; nothing when it has none or it is null.
    void removeDelegate(CCKeypadDelegate* delegate);

    // The handlers in registration order.
    CCArray* getDelegates() const { return m_pDelegates; }

private:
    CCArray* m_pDelegates;  // owned
};
