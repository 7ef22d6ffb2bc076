#include "engine/CCKeypadDispatcher.h"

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
            m_pDelegates->removeObject(object);
            return;
        }
    }
}
