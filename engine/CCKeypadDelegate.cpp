#include "engine/CCKeypadDelegate.h"

CCKeypadHandler::~CCKeypadHandler() {
    if (auto* object = dynamic_cast<CCObject*>(m_pDelegate)) object->release();
}

CCKeypadHandler* CCKeypadHandler::handlerWithDelegate(CCKeypadDelegate* delegate) {
    auto* handler = new CCKeypadHandler();
    handler->initWithDelegate(delegate);
    handler->autorelease();
    return handler;
}

bool CCKeypadHandler::initWithDelegate(CCKeypadDelegate* delegate) {
    m_pDelegate = delegate;
    if (auto* object = dynamic_cast<CCObject*>(delegate)) object->retain();
    return true;
}
