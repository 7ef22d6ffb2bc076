#pragma once
#include "engine/core/CCGeometry.h"

// The keyboard's frame before and after it shows or hides, in design points (origin bottom
// left), and how long its animation takes, in seconds.
struct CCIMEKeyboardNotificationInfo {
    CCRect begin;
    CCRect end;
    float duration = 0;
};

// Anything that can receive typed text and hear the keyboard show and hide. A receiver is
// registered with the IME dispatcher for its whole life: construction adds it, destruction
// removes it (and detaches it when it holds the keyboard). The defaults refuse attaching and
// detaching and ignore everything else.
class CCIMEDelegate {
public:
    virtual ~CCIMEDelegate();

    // Ask the dispatcher to give this receiver the keyboard, or to take it away.
    virtual bool attachWithIME();
    virtual bool detachWithIME();

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}
    // Typed text, UTF-8, `length` bytes.
    virtual void insertText(const char* text, int length) {}
    virtual void deleteBackward() {}
    // The receiver's current text, or null.
    virtual const char* getContentText() { return nullptr; }

    virtual void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) {}
    virtual void keyboardDidShow(CCIMEKeyboardNotificationInfo& info) {}
    virtual void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) {}
    virtual void keyboardDidHide(CCIMEKeyboardNotificationInfo& info) {}

protected:
    CCIMEDelegate();
};
