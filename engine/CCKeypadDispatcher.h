#pragma once
#include "engine/core/CCObject.h"

class CCArray;
class CCKeypadDelegate;

// The two keys a receiver can hear.
enum ccKeypadMSGType {
    kTypeBackClicked = 1,
    kTypeMenuClicked,
};

// Keeps the receivers registered for the back and menu keys, one handler per registration (a
// receiver added twice has two), and tells them of a key the platform reports (on the desktop,
// Escape is the back key). The dispatcher retains its handlers; the director owns the one
// dispatcher.
class CCKeypadDispatcher : public CCObject {
public:
    CCKeypadDispatcher();
    ~CCKeypadDispatcher() override;

    // A null delegate does nothing.
    void addDelegate(CCKeypadDelegate* delegate);
    // Removes the first handler of the delegate; nothing when it has none or it is null.
    void removeDelegate(CCKeypadDelegate* delegate);

    // Calls the key's operation of every handler, in registration order. A receiver may add or
    // remove registrations from inside its call: the walk goes over the handlers registered when
    // it began, each kept alive to its end, so a handler removed meanwhile still hears this key
    // and one added meanwhile hears the next.
    void dispatchKeypadMSG(ccKeypadMSGType type);

    // The handlers in registration order.
    CCArray* getDelegates() const { return m_pDelegates; }

private:
    CCArray* m_pDelegates;  // owned
};
