/*
 * Builds the autoreleased handler that records one receiver and retains its CCObject side.
 */
#include "engine/CCKeypadDelegate.h"

CCKeypadHandler::~CCKeypadHandler() {
    if (m_pRetained) m_pRetained->release();
}

CCKeypadHandler* CCKeypadHandler::handlerWithDelegate(CCKeypadDelegate* delegate) {
    auto* handler = new CCKeypadHandler();
    handler->initWithDelegate(delegate);
    handler->autorelease();
    return handler;
}

bool CCKeypadHandler::initWithDelegate(CCKeypadDelegate* delegate) {
    m_pDelegate = delegate;
    // Null for a null delegate or one that is no CCObject; nothing is then retained.
    m_pRetained = dynamic_cast<CCObject*>(delegate);
    if (m_pRetained) m_pRetained->retain();
    return true;
}
