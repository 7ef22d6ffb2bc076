/*
 * Builds the entries that pair a touch receiver with its priority, in a standard and a targeted
 * form. Both factories construct, initialise and autorelease, so a caller that wants to keep the
 * handler must retain it. The reference taken on the receiver at initialisation is given back by
 * the base destructor.
 */
#include "engine/CCTouchHandler.h"

#include "engine/CCTouchDelegateProtocol.h"
#include "engine/core/CCSet.h"

namespace {
// Gives null for a null delegate or one that is not a CCObject; such a receiver is neither
// retained nor released here.
CCObject* objectOf(CCTouchDelegate* delegate) {
    return dynamic_cast<CCObject*>(delegate);
}
}  // namespace

CCTouchHandler::~CCTouchHandler() {
    if (CCObject* object = objectOf(m_pDelegate)) object->release();
}

bool CCTouchHandler::initWithDelegate(CCTouchDelegate* delegate, int priority) {
    m_pDelegate = delegate;
    if (CCObject* object = objectOf(delegate)) object->retain();
    m_nPriority = priority;
    return true;
}

CCStandardTouchHandler* CCStandardTouchHandler::handlerWithDelegate(CCTouchDelegate* delegate,
                                                                    int priority) {
    auto* handler = new CCStandardTouchHandler();
    handler->initWithDelegate(delegate, priority);
    handler->autorelease();
    return handler;
}

CCTargetedTouchHandler::~CCTargetedTouchHandler() {
    if (m_pClaimedTouches) m_pClaimedTouches->release();
}

CCTargetedTouchHandler* CCTargetedTouchHandler::handlerWithDelegate(CCTouchDelegate* delegate,
                                                                    int priority,
                                                                    bool swallowsTouches) {
    auto* handler = new CCTargetedTouchHandler();
    handler->initWithDelegate(delegate, priority, swallowsTouches);
    handler->autorelease();
    return handler;
}

bool CCTargetedTouchHandler::initWithDelegate(CCTouchDelegate* delegate, int priority,
                                              bool swallowsTouches) {
    CCTouchHandler::initWithDelegate(delegate, priority);
    // Holds the reference of its creation, which the destructor gives up, so initialise a handler
    // only once.
    m_pClaimedTouches = new CCSet();
    m_bSwallowsTouches = swallowsTouches;
    return true;
}
