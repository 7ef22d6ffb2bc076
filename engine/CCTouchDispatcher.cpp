/*
 * Carries each touch set through one path: the four phase methods call touches(), which offers the
 * touches one by one to the targeted handlers and then what remains to the standard ones. The
 * handler lists must not change while they are walked, so m_bLocked diverts registrations into
 * queues that applyQueuedChanges empties afterwards. init() has to run before any registration,
 * because it creates the lists.
 */
#include "engine/CCTouchDispatcher.h"

#include <algorithm>

#include "engine/CCTouchHandler.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCSet.h"

namespace {
// Room in the handler lists and the add queue before they first grow.
constexpr unsigned int kTargetedCapacity = 8;
constexpr unsigned int kStandardCapacity = 4;
constexpr unsigned int kQueueCapacity = 8;

// Compares receivers by address and gives null when none matches.
CCTouchHandler* findHandler(CCArray* handlers, CCTouchDelegate* delegate) {
    for (CCObject* object : *handlers) {
        auto* handler = static_cast<CCTouchHandler*>(object);
        if (handler->getDelegate() == delegate) return handler;
    }
    return nullptr;
}
}  // namespace

// The lists are null when init() never ran.
CCTouchDispatcher::~CCTouchDispatcher() {
    if (m_pTargetedHandlers) m_pTargetedHandlers->release();
    if (m_pStandardHandlers) m_pStandardHandlers->release();
    if (m_pHandlersToAdd) m_pHandlersToAdd->release();
}

bool CCTouchDispatcher::init() {
    m_pTargetedHandlers = new CCArray(kTargetedCapacity);
    m_pStandardHandlers = new CCArray(kStandardCapacity);
    m_pHandlersToAdd = new CCArray(kQueueCapacity);
    m_handlersToRemove.reserve(kQueueCapacity);
    m_bToRemove = m_bToAdd = m_bToQuit = m_bLocked = false;
    // Off until here, so touch sets that arrive before the lists exist are dropped.
    m_bDispatchEvents = true;
    return true;
}

// The handler's own class decides the list, which lets one add queue hold both kinds.
CCArray* CCTouchDispatcher::listFor(CCTouchHandler* handler) const {
    return dynamic_cast<CCTargetedTouchHandler*>(handler) ? m_pTargetedHandlers
                                                          : m_pStandardHandlers;
}

void CCTouchDispatcher::forceAddHandler(CCTouchHandler* handler, CCArray* handlers) {
    // After every lower priority and before every equal one: among equals the latest
    // registration is offered touches first.
    unsigned int index = 0;
    // With priorities -128, 0, 5 a new 0 gets index 1, ahead of the old 0. A receiver already in
    // this list keeps its first registration and the new handler is ignored.
    for (CCObject* object : *handlers) {
        auto* existing = static_cast<CCTouchHandler*>(object);
        if (existing->getDelegate() == handler->getDelegate()) return;
        if (existing->getPriority() < handler->getPriority()) ++index;
    }
    handlers->insertObject(handler, index);
}

// Looks in both lists, since a receiver may be registered in each. The receiver is only compared
// by address, so it does not matter if the first removal released it.
void CCTouchDispatcher::forceRemoveDelegate(CCTouchDelegate* delegate) {
    if (CCTouchHandler* handler = findHandler(m_pStandardHandlers, delegate))
        m_pStandardHandlers->removeObject(handler);
    if (CCTouchHandler* handler = findHandler(m_pTargetedHandlers, delegate))
        m_pTargetedHandlers->removeObject(handler);
}

void CCTouchDispatcher::addHandler(CCTouchHandler* handler) {
    if (!m_bLocked) {
        forceAddHandler(handler, listFor(handler));
        return;
    }
    // A removal queued in this dispatch is undone instead: the existing registration stays.
    auto queued =
        std::find(m_handlersToRemove.begin(), m_handlersToRemove.end(), handler->getDelegate());
    if (queued != m_handlersToRemove.end()) {
        // m_bToRemove may stay set with an empty queue; applyQueuedChanges then has nothing to
        // remove.
        m_handlersToRemove.erase(queued);
        return;
    }
    m_pHandlersToAdd->addObject(handler);
    m_bToAdd = true;
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* delegate, int priority) {
    addHandler(CCStandardTouchHandler::handlerWithDelegate(delegate, priority));
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* delegate, int priority,
                                            bool swallowsTouches) {
    addHandler(CCTargetedTouchHandler::handlerWithDelegate(delegate, priority, swallowsTouches));
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* delegate) {
    if (!delegate) return;
    if (!m_bLocked) {
        forceRemoveDelegate(delegate);
        return;
    }
    // An addition queued in this dispatch is simply withdrawn.
    if (CCTouchHandler* queued = findHandler(m_pHandlersToAdd, delegate)) {
        m_pHandlersToAdd->removeObject(queued);
        return;
    }
    // The receiver stays in its list until the dispatch ends, so it can still be offered touches
    // of the current set.
    m_handlersToRemove.push_back(delegate);
    m_bToRemove = true;
}

void CCTouchDispatcher::removeAllDelegates() {
    if (m_bLocked) {
        m_bToQuit = true;
        return;
    }
    m_pStandardHandlers->removeAllObjects();
    m_pTargetedHandlers->removeAllObjects();
}

// Walks the handlers in priority order until one that owns the touch also swallows it. If the
// first of two handlers claims and swallows a beginning touch, the second is never asked, so it
// has no claim and gets none of the later phases either. Without swallowing, several receivers can
// claim the same touch.
void CCTouchDispatcher::offerToTargeted(CCTouch* touch, CCEvent* event, int phase,
                                        CCSet* remaining) {
    for (CCObject* object : *m_pTargetedHandlers) {
        auto* handler = static_cast<CCTargetedTouchHandler*>(object);
        CCTouchDelegate* delegate = handler->getDelegate();
        CCSet* claimed = handler->getClaimedTouches();
        bool ownsTouch = false;
        if (phase == CCTOUCHBEGAN) {
            // The touch area is tested only here: a claimed touch is followed wherever it goes.
            if (!delegate->containsTouchPoint(touch->getLocation())) continue;
            ownsTouch = delegate->ccTouchBegan(touch, event);
            if (ownsTouch && !claimed->containsObject(touch)) claimed->addObject(touch);
        } else if (claimed->containsObject(touch)) {
            ownsTouch = true;
            if (phase == CCTOUCHMOVED) {
                delegate->ccTouchMoved(touch, event);
            } else if (phase == CCTOUCHENDED) {
                delegate->ccTouchEnded(touch, event);
                // The claim ends only after the callback, so the touch still counts as claimed
                // while the receiver handles its end.
                claimed->removeObject(touch);
            } else {
                delegate->ccTouchCancelled(touch, event);
                claimed->removeObject(touch);
            }
        }
        if (ownsTouch && handler->isSwallowsTouches()) {
            // Needed in every phase, because each dispatch starts again from a full set. It is
            // null when there are no standard receivers to keep the touch from.
            if (remaining) remaining->removeObject(touch);
            return;
        }
    }
}

// Every standard receiver gets the same set object; a phase other than the first three counts as
// cancelled.
void CCTouchDispatcher::offerToStandard(CCSet* touches, CCEvent* event, int phase) {
    for (CCObject* object : *m_pStandardHandlers) {
        CCTouchDelegate* delegate = static_cast<CCTouchHandler*>(object)->getDelegate();
        switch (phase) {
            case CCTOUCHBEGAN: delegate->ccTouchesBegan(touches, event); break;
            case CCTOUCHMOVED: delegate->ccTouchesMoved(touches, event); break;
            case CCTOUCHENDED: delegate->ccTouchesEnded(touches, event); break;
            default: delegate->ccTouchesCancelled(touches, event); break;
        }
    }
}

void CCTouchDispatcher::touches(CCSet* touches, CCEvent* event, int phase) {
    m_bLocked = true;
    // The counts stay valid for the whole dispatch, since registrations are queued from here on.
    const unsigned int targetedCount = m_pTargetedHandlers->count();
    const unsigned int standardCount = m_pStandardHandlers->count();
    // The set is copied only when swallowed touches must be kept from standard receivers.
    const bool needsCopy = targetedCount > 0 && standardCount > 0;
    // Swallowed touches are taken out of the copy, never out of the set that the loop below is
    // walking. Without a copy this is the caller's own set and must not be released here.
    CCSet* remaining = needsCopy ? touches->mutableCopy() : touches;

    if (targetedCount > 0) {
        for (CCObject* object : *touches) {
            auto* touch = static_cast<CCTouch*>(object);
            // A touch held back here stays in the remaining set, so standard receivers still get
            // it.
            if (m_pTargetedTouchFilter && m_pTargetedTouchFilter->filterTouch(phase, touch))
                continue;
            offerToTargeted(touch, event, phase, needsCopy ? remaining : nullptr);
        }
    }
    // When every touch was swallowed, standard receivers are not called at all.
    if (standardCount > 0 && remaining->count() > 0) offerToStandard(remaining, event, phase);
    if (needsCopy) remaining->release();

    // The walks are over, so the lists may change again.
    m_bLocked = false;
    applyQueuedChanges();
}

// Uses the force methods, which change the lists directly. Each flag is cleared before its queue
// is worked off.
void CCTouchDispatcher::applyQueuedChanges() {
    if (m_bToRemove) {
        m_bToRemove = false;
        for (CCTouchDelegate* delegate : m_handlersToRemove) forceRemoveDelegate(delegate);
        m_handlersToRemove.clear();
    }
    if (m_bToAdd) {
        m_bToAdd = false;
        for (CCObject* object : *m_pHandlersToAdd) {
            auto* handler = static_cast<CCTouchHandler*>(object);
            forceAddHandler(handler, listFor(handler));
        }
        // The handlers that were inserted live on through the reference of their list.
        m_pHandlersToAdd->removeAllObjects();
    }
    // Comes last, so it also clears the handlers added just above.
    if (m_bToQuit) {
        m_bToQuit = false;
        m_pStandardHandlers->removeAllObjects();
        m_pTargetedHandlers->removeAllObjects();
    }
}

void CCTouchDispatcher::touchesBegan(CCSet* touches, CCEvent* event) {
    // The parameter hides the method of the same name, so the call needs this->.
    if (m_bDispatchEvents) this->touches(touches, event, CCTOUCHBEGAN);
}

void CCTouchDispatcher::touchesMoved(CCSet* touches, CCEvent* event) {
    if (m_bDispatchEvents) this->touches(touches, event, CCTOUCHMOVED);
}

void CCTouchDispatcher::touchesEnded(CCSet* touches, CCEvent* event) {
    if (m_bDispatchEvents) this->touches(touches, event, CCTOUCHENDED);
}

void CCTouchDispatcher::touchesCancelled(CCSet* touches, CCEvent* event) {
    if (m_bDispatchEvents) this->touches(touches, event, CCTOUCHCANCELLED);
}
