/*
 * Holds one handler per registration in an array and passes a key to them in the order they were
 * added. Removal finds its handler by comparing the delegate pointer stored inside it.
 */
#include "engine/CCKeypadDispatcher.h"

#include <vector>

#include "engine/CCKeypadDelegate.h"
#include "engine/core/CCArray.h"

CCKeypadDispatcher::CCKeypadDispatcher() : m_pDelegates(new CCArray()) {
    m_pDelegates->init();
}

CCKeypadDispatcher::~CCKeypadDispatcher() {
    m_pDelegates->release();
}

void CCKeypadDispatcher::addDelegate(CCKeypadDelegate* delegate) {
    if (!delegate) return;
    m_pDelegates->addObject(CCKeypadHandler::handlerWithDelegate(delegate));
}

void CCKeypadDispatcher::removeDelegate(CCKeypadDelegate* delegate) {
    if (!delegate) return;
    for (CCObject* object : *m_pDelegates) {
        if (static_cast<CCKeypadHandler*>(object)->getDelegate() == delegate) {
            // The removal changes the array being walked, so the loop must end here.
            m_pDelegates->removeObject(object);
            return;
        }
    }
}

void CCKeypadDispatcher::dispatchKeypadMSG(ccKeypadMSGType type) {
    std::vector<CCKeypadHandler*> handlers;
    handlers.reserve(m_pDelegates->count());
    for (CCObject* object : *m_pDelegates) {
        // Given back after the last call, so a handler removed during the walk still has its
        // delegate pointer to read.
        object->retain();
        handlers.push_back(static_cast<CCKeypadHandler*>(object));
    }
    for (CCKeypadHandler* handler : handlers) {
        CCKeypadDelegate* delegate = handler->getDelegate();
        // A type other than back is treated as the menu key.
        if (type == kTypeBackClicked)
            delegate->keyBackClicked();
        else
            delegate->keyMenuClicked();
    }
    for (CCKeypadHandler* handler : handlers) handler->release();
}
