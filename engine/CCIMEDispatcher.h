#pragma once
#include <vector>

#include "engine/CCIMEDelegate.h"

// Keeps every text-input receiver (newest first; not owned) and which one holds the keyboard.
// Typed text and backspaces go to that one; keyboard show and hide reach them all. One per
// process, made on first use and destroyed at exit.
class CCIMEDispatcher {
public:
    static CCIMEDispatcher* sharedDispatcher();

    CCIMEDispatcher(const CCIMEDispatcher&) = delete;
    CCIMEDispatcher& operator=(const CCIMEDispatcher&) = delete;

    // Puts the receiver in front; nothing for null or a receiver already registered.
    void addDelegate(CCIMEDelegate* delegate);
    // Forgets the receiver, and detaches it (without asking) when it holds the keyboard.
    void removeDelegate(CCIMEDelegate* delegate);

    // Hands the keyboard to a registered receiver when the holder lets it go and the receiver
    // takes it; the holder hears didDetachWithIME, the receiver didAttachWithIME.
    bool attachDelegateWithIME(CCIMEDelegate* delegate);
    // Takes the keyboard from its holder when the holder lets it go.
    bool detachDelegateWithIME(CCIMEDelegate* delegate);

    // To the holder of the keyboard, if any; empty or null text is dropped.
    void dispatchInsertText(const char* text, int length);
    void dispatchDeleteBackward();

    // To every receiver, newest first, whether it holds the keyboard or not.
    void dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info);

    CCIMEDelegate* getAttachedDelegate() const { return m_attached; }
    bool isRegistered(const CCIMEDelegate* delegate) const;

private:
    CCIMEDispatcher() = default;
    using KeyboardHandler = void (CCIMEDelegate::*)(CCIMEKeyboardNotificationInfo&);
    void dispatchKeyboard(KeyboardHandler handler, CCIMEKeyboardNotificationInfo& info);

    std::vector<CCIMEDelegate*> m_delegates;  // newest first
    CCIMEDelegate* m_attached = nullptr;
};
