/*
 * Keeps a control's flags and hands its events to the registered handlers. The dispatch table maps
 * an event bit to a list of invocations; adding, removing and sending walk the bits of a mask and
 * fetch each list through dispatchListForControlEvent, which makes it on demand and drops entries
 * whose target is gone. The table is made by init, which must therefore run before any of them.
 * The flag setters end in updateLayout, through which a subclass brings its look up to date.
 */
#include "engine/extension/CCControl.h"

#include "engine/CCDirector.h"
#include "engine/CCTouch.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDictionary.h"

namespace {

// Calls the operation on every direct child that has a colour and an opacity.
template <typename Apply>
void forEachRGBAChild(CCNode* node, Apply apply) {
    CCArray* children = node->getChildren();
    if (!children) return;
    for (CCObject* child : *children)
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) apply(rgba);
}

// The event bits of a mask that the dispatch table knows, lowest first.
template <typename Apply>
void forEachEvent(CCControlEvent controlEvents, Apply apply) {
    // The mask 33 gives 1, then 32; bits from 512 up are ignored.
    for (int i = 0; i < kControlEventTotalNumber; ++i) {
        const CCControlEvent bit = 1u << i;
        if (controlEvents & bit) apply(bit);
    }
}

}  // namespace

CCControl::~CCControl() {
    if (m_pDispatchTable) m_pDispatchTable->release();
}

bool CCControl::init() {
    if (!CCLayer::init()) return false;
    m_eState = CCControlStateNormal;
    setEnabled(true);
    setSelected(false);
    setHighlighted(false);
    m_nDefaultTouchPriority = 1;
    // A second init drops the handlers registered so far.
    if (m_pDispatchTable) m_pDispatchTable->release();
    m_pDispatchTable = new CCDictionary();
    return true;
}

// The priority is read here; setDefaultTouchPriority only stores a number for the next
// registration.
void CCControl::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(
        this, m_nDefaultTouchPriority, true);
}

void CCControl::setOpacity(uint8_t opacity) {
    m_cOpacity = opacity;
    forEachRGBAChild(this, [opacity](CCRGBAProtocol* child) { child->setOpacity(opacity); });
}

void CCControl::setColor(const ccColor3B& color) {
    m_tColor = color;
    forEachRGBAChild(this, [&color](CCRGBAProtocol* child) { child->setColor(color); });
}

void CCControl::setOpacityModifyRGB(bool value) {
    m_bIsOpacityModifyRGB = value;
    forEachRGBAChild(this, [value](CCRGBAProtocol* child) { child->setOpacityModifyRGB(value); });
}

// Sets the state outright, so enabling a control that is being pressed takes it back to normal
// while its highlighted flag stays.
void CCControl::setEnabled(bool enabled) {
    m_bEnabled = enabled;
    m_eState = enabled ? CCControlStateNormal : CCControlStateDisabled;
    updateLayout();
}

void CCControl::setSelected(bool selected) {
    m_bSelected = selected;
    updateLayout();
}

void CCControl::setHighlighted(bool highlighted) {
    m_bHighlighted = highlighted;
    updateLayout();
}

CCArray* CCControl::dispatchListForControlEvent(CCControlEvent controlEvent) {
    auto* list = static_cast<CCArray*>(m_pDispatchTable->objectForIntKey(controlEvent));
    if (!list) {
        list = CCArray::create();
        m_pDispatchTable->setObjectForIntKey(list, controlEvent);
        return list;
    }
    // Goes from the end so that a removal does not shift the entries still to be looked at.
    for (unsigned int i = list->count(); i-- > 0;)
        if (static_cast<CCInvocation*>(list->objectAtIndex(i))->isTargetGone())
            list->removeObjectAtIndex(i);
    return list;
}

bool CCControl::sendActionsForControlEvents(CCControlEvent controlEvents) {
    // A handler may release this control or change its lists: both stay alive, and the list
    // is walked by index against its current length.
    retain();
    bool sent = false;
    forEachEvent(controlEvents, [this, &sent](CCControlEvent bit) {
        CCArray* list = dispatchListForControlEvent(bit);
        list->retain();
        // An invocation that a handler adds for this event meanwhile is called in the same walk.
        for (unsigned int i = 0; i < list->count(); ++i) {
            auto* invocation = static_cast<CCInvocation*>(list->objectAtIndex(i));
            if (!invocation) break;
            // Holds the invocation through its own call, since the handler may remove it from the
            // list.
            invocation->retain();
            invocation->invoke(this);
            invocation->release();
            sent = true;
        }
        list->release();
    });
    release();
    return sent;
}

void CCControl::addTarget(CCObject* target, SEL_CCControlHandler action,
                          CCControlEvent controlEvents) {
    forEachEvent(controlEvents, [&](CCControlEvent bit) {
        dispatchListForControlEvent(bit)->addObject(CCInvocation::create(target, action, bit));
    });
}

void CCControl::removeTarget(CCObject* target, SEL_CCControlHandler action,
                             CCControlEvent controlEvents) {
    forEachEvent(controlEvents, [&](CCControlEvent bit) {
        CCArray* list = dispatchListForControlEvent(bit);
        if (!target && !action) {
            list->removeAllObjects();
            // Ends only this event's turn; the remaining bits of the mask are still handled.
            return;
        }
        for (unsigned int i = list->count(); i-- > 0;) {
            auto* invocation = static_cast<CCInvocation*>(list->objectAtIndex(i));
            const bool sameTarget = !target || invocation->getTarget() == target;
            const bool sameAction = !action || invocation->getAction() == action;
            if (sameTarget && sameAction) list->removeObjectAtIndex(i);
        }
    });
}

CCPoint CCControl::getTouchLocation(CCTouch* touch) {
    return convertToNodeSpace(touch->getLocation());
}

bool CCControl::isTouchInside(CCTouch* touch) {
    if (!m_pParent) return false;
    // The bounding box is in the parent's space, so the touch is converted there and not into the
    // control's own space.
    const CCPoint location = m_pParent->convertToNodeSpace(touch->getLocation());
    return boundingBox().containsPoint(location);
}
