/*
 * Keeps a hash table from a target's address to an entry with that target's actions, and steps
 * those actions from update. A step may remove actions or empty the very entry being walked, so
 * two marks put destruction off: currentActionSalvaged keeps the stepped action alive until its
 * step returns, and m_bCurrentTargetSalvaged keeps the entry until the walk has read its
 * successor. The remove methods set these marks and update settles them.
 */
#include "engine/CCActionManager.h"

#include <cstdlib>

#include <uthash.h>

#include "engine/CCAction.h"
#include "engine/core/ccCArray.h"

// The actions of one target.
struct _hashElement {
    ccArray* actions;
    CCObject* target;  // retained while the entry exists
    // Where update's walk stands in the array; a removal at or before it moves it back by one.
    unsigned int actionIndex;
    CCAction* currentAction;
    // True once the action being stepped has left the array and been retained for it; update then
    // owes it one release.
    bool currentActionSalvaged;
    bool paused;
    UT_hash_handle hh;
};

namespace {
// Room for a target's actions before its array first grows.
constexpr unsigned int kInitialActionCapacity = 4;
}  // namespace

CCActionManager::~CCActionManager() {
    _hashElement *element, *next;
    // HASH_ITER fetches the next entry beforehand, because the removal frees the present one.
    HASH_ITER(hh, m_pTargets, element, next) removeAllActionsFromTarget(element->target);
}

void CCActionManager::deleteHashElement(_hashElement* element) {
    ccArrayFree(element->actions);
    // The entry leaves the table before the target is released: that release may destroy the
    // target, and a call back into the manager must not find a half-dismantled entry.
    HASH_DEL(m_pTargets, element);
    element->target->release();
    std::free(element);
}

void CCActionManager::addAction(CCAction* action, CCNode* target, bool paused) {
    CCObject* key = reinterpret_cast<CCObject*>(target);
    _hashElement* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &key, element);
    if (!element) {
        element = static_cast<_hashElement*>(std::calloc(1, sizeof(_hashElement)));
        element->paused = paused;
        // The table hashes the entry's own target field, so it must be set before HASH_ADD_PTR.
        element->target = key;
        key->retain();
        HASH_ADD_PTR(m_pTargets, target, element);
    }
    if (!element->actions)
        element->actions = ccArrayNew(kInitialActionCapacity);
    else if (element->actions->count == element->actions->capacity)
        ccArrayDoubleCapacity(element->actions);
    // Appended before it starts, so that a lookup by tag from inside startWithTarget already finds
    // it.
    ccArrayAppendObject(element->actions, action);
    action->startWithTarget(target);
}

void CCActionManager::removeActionAtIndex(unsigned int index, _hashElement* element) {
    CCAction* action = static_cast<CCAction*>(element->actions->items[index]);
    if (action == element->currentAction && !element->currentActionSalvaged) {
        element->currentAction->retain();
        element->currentActionSalvaged = true;
    }
    // Later items move down one place. With the walk at 2 and index 1 removed, actionIndex drops
    // to 1 and the increment lands on 2, where the former item 3 now lies.
    ccArrayRemoveObjectAtIndex(element->actions, index);
    // Unsigned: may wrap below zero; the walk's increment brings it back.
    if (element->actionIndex >= index) --element->actionIndex;
    if (element->actions->count == 0) {
        // update still reads the entry it is walking, so that one is marked and freed there.
        if (m_pCurrentTarget == element)
            m_bCurrentTargetSalvaged = true;
        else
            deleteHashElement(element);
    }
}

void CCActionManager::removeAllActionsFromTarget(CCObject* target) {
    if (!target) return;
    _hashElement* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (!element) return;
    // The extra reference is taken at most once, and only while the array still holds the current
    // action.
    if (element->actions && ccArrayContainsObject(element->actions, element->currentAction) &&
        !element->currentActionSalvaged) {
        element->currentAction->retain();
        element->currentActionSalvaged = true;
    }
    if (element->actions) ccArrayRemoveAllObjects(element->actions);
    if (m_pCurrentTarget == element)
        m_bCurrentTargetSalvaged = true;
    else
        deleteHashElement(element);
}

void CCActionManager::removeAction(CCAction* action) {
    if (!action) return;
    // update removes a finished action after its stop, so the lookup relies on a start target that
    // outlasts stop.
    CCObject* target = reinterpret_cast<CCObject*>(action->getStartTarget());
    _hashElement* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (!element) return;
    const unsigned int index = ccArrayGetIndexOfObject(element->actions, action);
    if (index != CC_INVALID_INDEX) removeActionAtIndex(index, element);
}

void CCActionManager::removeActionByTag(int tag, CCObject* target) {
    _hashElement* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (!element) return;
    for (unsigned int i = 0; i < element->actions->count; ++i) {
        auto* action = static_cast<CCAction*>(element->actions->items[i]);
        if (action->getTag() == tag &&
            reinterpret_cast<CCObject*>(action->getStartTarget()) == target) {
            // Removing shifts the array under the loop, so the search ends with the first match;
            // others with the same tag stay.
            removeActionAtIndex(i, element);
            return;
        }
    }
}

CCAction* CCActionManager::getActionByTag(int tag, CCObject* target) {
    _hashElement* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (!element || !element->actions) return nullptr;
    for (unsigned int i = 0; i < element->actions->count; ++i) {
        auto* action = static_cast<CCAction*>(element->actions->items[i]);
        if (action->getTag() == tag) return action;
    }
    return nullptr;
}

// Without an entry the call leaves no trace. update reads the flag before it walks a target's
// array, so a pause made from inside a step takes hold at the next update.
void CCActionManager::pauseTarget(CCObject* target) {
    _hashElement* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (element) element->paused = true;
}

void CCActionManager::resumeTarget(CCObject* target) {
    _hashElement* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (element) element->paused = false;
}

void CCActionManager::update(float dt) {
    for (_hashElement* element = m_pTargets; element;) {
        m_pCurrentTarget = element;
        m_bCurrentTargetSalvaged = false;
        if (!element->paused) {
            // Count and storage are read afresh: actions added during the walk run this pass.
            for (element->actionIndex = 0; element->actionIndex < element->actions->count;
                 ++element->actionIndex) {
                element->currentAction =
                    static_cast<CCAction*>(element->actions->items[element->actionIndex]);
                if (!element->currentAction) continue;
                element->currentActionSalvaged = false;
                element->currentAction->step(dt);
                if (element->currentActionSalvaged) {
                    element->currentAction->release();
                } else if (element->currentAction->isDone()) {
                    element->currentAction->stop();
                    CCAction* finished = element->currentAction;
                    // Cleared before the removal, or removeActionAtIndex would take the action for
                    // one still in its step and retain it with no release to follow.
                    element->currentAction = nullptr;
                    removeAction(finished);
                }
                element->currentAction = nullptr;
            }
        }
        // Read after the walk, so that a target added during it is reached too, and before the
        // present entry may be freed.
        element = static_cast<_hashElement*>(element->hh.next);
        // An action added after the entry was emptied keeps the entry alive.
        if (m_bCurrentTargetSalvaged && m_pCurrentTarget->actions->count == 0)
            deleteHashElement(m_pCurrentTarget);
    }
    m_pCurrentTarget = nullptr;
}
