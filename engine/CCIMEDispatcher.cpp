/*
 * Routes typed text to the one attached receiver and keyboard news to the registered ones, through
 * pointers it does not own. A receiver must be registered before it can attach. Attaching,
 * detaching and removal change m_attached, which the text calls then read; didAttachWithIME and
 * didDetachWithIME run after that change.
 */
#include "engine/CCIMEDispatcher.h"

#include <algorithm>

CCIMEDispatcher* CCIMEDispatcher::sharedDispatcher() {
    static CCIMEDispatcher dispatcher;
    return &dispatcher;
}

bool CCIMEDispatcher::isRegistered(const CCIMEDelegate* delegate) const {
    return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

void CCIMEDispatcher::addDelegate(CCIMEDelegate* delegate) {
    if (!delegate || isRegistered(delegate)) return;
    m_delegates.insert(m_delegates.begin(), delegate);
}

void CCIMEDispatcher::removeDelegate(CCIMEDelegate* delegate) {
    const auto it = std::find(m_delegates.begin(), m_delegates.end(), delegate);
    if (it == m_delegates.end()) return;
    // The receiver is not told: this also runs from its base destructor, when the derived part is
    // gone and its overrides can no longer be reached.
    if (m_attached == delegate) m_attached = nullptr;
    m_delegates.erase(it);
}

bool CCIMEDispatcher::attachDelegateWithIME(CCIMEDelegate* delegate) {
    if (!delegate || !isRegistered(delegate)) return false;
    if (CCIMEDelegate* holder = m_attached) {
        // Both must agree before anything changes, so a refusal leaves the holder in place. The
        // holder asking again also comes this way and, if it allows both, detaches and attaches
        // anew.
        if (!holder->canDetachWithIME() || !delegate->canAttachWithIME()) return false;
        // Cleared before the call, so the holder already counts as detached while it hears of it.
        m_attached = nullptr;
        holder->didDetachWithIME();
    } else if (!delegate->canAttachWithIME()) {
        return false;
    }
    m_attached = delegate;
    delegate->didAttachWithIME();
    return true;
}

bool CCIMEDispatcher::detachDelegateWithIME(CCIMEDelegate* delegate) {
    if (!delegate || delegate != m_attached || !delegate->canDetachWithIME()) return false;
    m_attached = nullptr;
    delegate->didDetachWithIME();
    return true;
}

void CCIMEDispatcher::dispatchInsertText(const char* text, int length) {
    if (!text || length <= 0 || !m_attached) return;
    m_attached->insertText(text, length);
}

void CCIMEDispatcher::dispatchDeleteBackward() {
    if (m_attached) m_attached->deleteBackward();
}

void CCIMEDispatcher::dispatchKeyboard(KeyboardHandler handler,
                                       CCIMEKeyboardNotificationInfo& info) {
    // A receiver may add or remove receivers (itself included) while it hears the news: the
    // walk goes over the list as it stood and skips those that have gone since.
    const std::vector<CCIMEDelegate*> receivers = m_delegates;
    // A call through a pointer to a virtual member still reaches the receiver's own override.
    for (CCIMEDelegate* receiver : receivers)
        if (isRegistered(receiver)) (receiver->*handler)(info);
}

void CCIMEDispatcher::dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
    dispatchKeyboard(&CCIMEDelegate::keyboardWillShow, info);
}

void CCIMEDispatcher::dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info) {
    dispatchKeyboard(&CCIMEDelegate::keyboardDidShow, info);
}

void CCIMEDispatcher::dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info) {
    dispatchKeyboard(&CCIMEDelegate::keyboardWillHide, info);
}

void CCIMEDispatcher::dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info) {
    dispatchKeyboard(&CCIMEDelegate::keyboardDidHide, info);
}
