/*
 * Actions that do a single thing to their node or to another object: show or hide the node, or
 * call a method. The call actions form a chain, CCCallFunc, CCCallFuncN and CCCallFuncND, in which
 * each level keeps its own callback field and its execute calls only that one. Copying walks the
 * same chain upward, passing the new object in a zone so that each level fills its own fields.
 */
#include "engine/CCActionInstant.h"

#include "engine/CCNode.h"

CCObject* CCActionInstant::copyWithZone(CCZone* zone) {
    CCActionInstant* copy = zone && zone->m_pCopyObject
                                ? static_cast<CCActionInstant*>(zone->m_pCopyObject)
                                : new CCActionInstant();
    CCZone base(copy);
    CCFiniteTimeAction::copyWithZone(&base);
    return copy;
}

CCFiniteTimeAction* CCActionInstant::reverse() {
    // copy() yields an object of the action's own class through its copyWithZone, so an action
    // that does not override reverse has the same effect backwards. The new reference goes to the
    // autorelease pool, as reverse promises its callers.
    auto* copy = static_cast<CCFiniteTimeAction*>(this->copy());
    copy->autorelease();
    return copy;
}

// CCShow

CCShow* CCShow::create() {
    auto* show = new CCShow();
    show->autorelease();
    return show;
}

CCObject* CCShow::copyWithZone(CCZone* zone) {
    CCShow* copy =
        zone && zone->m_pCopyObject ? static_cast<CCShow*>(zone->m_pCopyObject) : new CCShow();
    CCZone base(copy);
    CCActionInstant::copyWithZone(&base);
    return copy;
}

void CCShow::update(float t) {
    // t plays no part, so a repeated update sets the same state again. The target comes from
    // startWithTarget, which has to run first.
    m_pTarget->setVisible(true);
}

CCFiniteTimeAction* CCShow::reverse() {
    // The opposite action is new and not started, and it does not take over the tag.
    return CCHide::create();
}

// CCHide

CCHide* CCHide::create() {
    auto* hide = new CCHide();
    hide->autorelease();
    return hide;
}

CCObject* CCHide::copyWithZone(CCZone* zone) {
    CCHide* copy =
        zone && zone->m_pCopyObject ? static_cast<CCHide*>(zone->m_pCopyObject) : new CCHide();
    CCZone base(copy);
    CCActionInstant::copyWithZone(&base);
    return copy;
}

void CCHide::update(float t) {
    m_pTarget->setVisible(false);
}

CCFiniteTimeAction* CCHide::reverse() {
    return CCShow::create();
}

// CCCallFunc

CCCallFunc::~CCCallFunc() {
    if (m_pSelectorTarget) m_pSelectorTarget->release();
}

CCCallFunc* CCCallFunc::create(CCObject* selectorTarget, SEL_CallFunc callback) {
    auto* action = new CCCallFunc();
    action->initWithTarget(selectorTarget);
    action->m_pCallFunc = callback;
    action->autorelease();
    return action;
}

bool CCCallFunc::initWithTarget(CCObject* selectorTarget) {
    // Null is accepted here; retaining first keeps the object alive when it is the one already
    // held.
    if (selectorTarget) selectorTarget->retain();
    if (m_pSelectorTarget) m_pSelectorTarget->release();
    m_pSelectorTarget = selectorTarget;
    return true;
}

CCObject* CCCallFunc::copyWithZone(CCZone* zone) {
    CCCallFunc* copy = zone && zone->m_pCopyObject ? static_cast<CCCallFunc*>(zone->m_pCopyObject)
                                                   : new CCCallFunc();
    CCZone base(copy);
    CCActionInstant::copyWithZone(&base);
    // The copy calls the same object and retains it, so that object lives as long as either
    // action.
    copy->initWithTarget(m_pSelectorTarget);
    copy->m_pCallFunc = m_pCallFunc;
    return copy;
}

void CCCallFunc::execute() {
    // Only the callback is tested, so a callback needs a non-null selector target.
    if (m_pCallFunc) (m_pSelectorTarget->*m_pCallFunc)();
}

// CCCallFuncN

CCCallFuncN* CCCallFuncN::create(CCObject* selectorTarget, SEL_CallFuncN callback) {
    auto* action = new CCCallFuncN();
    action->initWithTarget(selectorTarget, callback);
    action->autorelease();
    return action;
}

bool CCCallFuncN::initWithTarget(CCObject* selectorTarget, SEL_CallFuncN callback) {
    CCCallFunc::initWithTarget(selectorTarget);
    m_pCallFuncN = callback;
    return true;
}

CCObject* CCCallFuncN::copyWithZone(CCZone* zone) {
    CCCallFuncN* copy = zone && zone->m_pCopyObject ? static_cast<CCCallFuncN*>(zone->m_pCopyObject)
                                                    : new CCCallFuncN();
    CCZone base(copy);
    CCCallFunc::copyWithZone(&base);
    copy->m_pCallFuncN = m_pCallFuncN;
    return copy;
}

void CCCallFuncN::execute() {
    // The callback receives the node the action was started on; CCAction::stop clears m_pTarget,
    // so the call has to come before it.
    if (m_pCallFuncN) (m_pSelectorTarget->*m_pCallFuncN)(m_pTarget);
}

long CCCallFuncN::getClassTypeInfo() {
    static const long id = typeNameHash("CCCallFunc");
    return id;
}

// CCCallFuncND

CCCallFuncND* CCCallFuncND::create(CCObject* selectorTarget, SEL_CallFuncND callback, void* data) {
    auto* action = new CCCallFuncND();
    action->initWithTarget(selectorTarget, callback, data);
    action->autorelease();
    return action;
}

bool CCCallFuncND::initWithTarget(CCObject* selectorTarget, SEL_CallFuncND callback, void* data) {
    CCCallFunc::initWithTarget(selectorTarget);
    m_pCallFuncND = callback;
    // Only the pointer is kept, and copies share it, so the data must stay valid until the last of
    // them has run.
    m_pData = data;
    return true;
}

CCObject* CCCallFuncND::copyWithZone(CCZone* zone) {
    CCCallFuncND* copy = zone && zone->m_pCopyObject
                             ? static_cast<CCCallFuncND*>(zone->m_pCopyObject)
                             : new CCCallFuncND();
    CCZone base(copy);
    // This brings along the tag, the retained selector target and the inherited callbacks, leaving
    // just the two fields below.
    CCCallFuncN::copyWithZone(&base);
    copy->m_pCallFuncND = m_pCallFuncND;
    copy->m_pData = m_pData;
    return copy;
}

void CCCallFuncND::execute() {
    if (m_pCallFuncND) (m_pSelectorTarget->*m_pCallFuncND)(m_pTarget, m_pData);
}
