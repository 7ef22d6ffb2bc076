/*
 * Runs per-frame updates and timers whose callbacks may themselves schedule and unschedule.
 * Per-frame entries sit in four lists, with a hash from target to entry; timers sit in one array
 * per target, found through a second hash. update() walks both. During the walk an unscheduled
 * entry is only marked and is swept at the end, while a removed timer or an emptied element that
 * is still in use is salvaged, that is, kept alive until update() has finished with it.
 */
#include "engine/CCScheduler.h"

#include <cstdlib>
#include <initializer_list>

#include <uthash.h>
#include <utlist.h>

#include "engine/core/ccCArray.h"

// One per-frame update: a node of one of the four priority lists.
struct _listEntry {
    // As utlist requires, the head's prev points to the tail and the tail's next is null.
    _listEntry* prev;
    _listEntry* next;
    CCObject* target;  // retained by the update-table record
    int priority;
    bool paused;
    // Set instead of freeing while update() runs; a marked entry is skipped.
    bool markedForDeletion;
};

// The update-table record of a target: where its entry lives.
struct _hashUpdateEntry {
    // The address of the list head, because deleting the first entry has to change the head
    // itself.
    _listEntry** list;
    _listEntry* entry;
    CCObject* target;  // retained
    UT_hash_handle hh;
};

// The timers of one target.
struct _hashSelectorEntry {
    ccArray* timers;
    CCObject* target;  // retained
    // Position of the running timer; a removal at or before it moves it back.
    unsigned int timerIndex;
    CCTimer* currentTimer;
    // True once an extra reference was taken on currentTimer, so that it is taken and released
    // just once.
    bool currentTimerSalvaged;
    bool paused;
    UT_hash_handle hh;
};

namespace {
// Room for the timers of a target before the array first grows.
constexpr unsigned int kInitialTimerCapacity = 10;
}  // namespace

// A delay of zero or less means none: the first call then comes after one interval.
CCTimer::CCTimer(CCScheduler* scheduler, CCObject* target, SEL_SCHEDULE selector, float interval,
                 unsigned int repeat, float delay)
    : m_pScheduler(scheduler),
      m_pfnSelector(selector),
      m_fInterval(interval),
      m_pTarget(target),
      m_bRunForever(repeat == kCCRepeatForever),
      m_bUseDelay(delay > 0.0f),
      m_uRepeat(repeat),
      m_fDelay(delay) {}

// The first update only starts the clock, replacing the -1 mark, so its dt is not counted. With an
// interval of 0.5 and steps of 0.3, the second update reaches 0.3 and the third fires with 0.6.
void CCTimer::update(float dt) {
    if (m_fElapsed == -1) {
        m_fElapsed = 0;
        m_uTimesExecuted = 0;
        return;
    }
    if (m_bRunForever && !m_bUseDelay) {
        m_fElapsed += dt;
        if (m_fElapsed >= m_fInterval) {
            (m_pTarget->*m_pfnSelector)(m_fElapsed);
            // The overshoot is dropped: after firing at 0.6 for an interval of 0.5, the next wait
            // starts from 0, not 0.1.
            m_fElapsed = 0;
        }
        return;
    }
    m_fElapsed += dt;
    if (m_bUseDelay) {
        if (m_fElapsed >= m_fDelay) {
            (m_pTarget->*m_pfnSelector)(m_fElapsed);
            // Here the overshoot is kept: a delay of 1.0 reached at 1.2 leaves 0.2 towards the
            // first interval.
            m_fElapsed -= m_fDelay;
            ++m_uTimesExecuted;
            m_bUseDelay = false;
        }
    } else if (m_fElapsed >= m_fInterval) {
        (m_pTarget->*m_pfnSelector)(m_fElapsed);
        m_fElapsed = 0;
        ++m_uTimesExecuted;
    }
    // The delayed call counts too: with a repeat of 2 the timer goes after its third call, when 3
    // > 2.
    if (m_uTimesExecuted > m_uRepeat) m_pScheduler->unscheduleSelector(m_pfnSelector, m_pTarget);
}

CCScheduler::CCScheduler() = default;

CCScheduler::~CCScheduler() {
    // Outside update() the lists are unlocked, so the entries are freed and their targets released
    // at once.
    unscheduleAll();
}

void CCScheduler::removeHashElement(_hashSelectorEntry* element) {
    ccArrayFree(element->timers);
    element->target->release();
    // The key is the pointer's value, so the table does not read the target just released.
    HASH_DEL(m_pHashForTimers, element);
    std::free(element);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval,
                                   bool paused) {
    scheduleSelector(selector, target, interval, paused, kCCRepeatForever, 0.0f);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval,
                                   bool paused, unsigned int repeat, float delay) {
    _hashSelectorEntry* element = nullptr;
    HASH_FIND_PTR(m_pHashForTimers, &target, element);
    if (!element) {
        // Zeroed memory leaves timers null, which makes the array get created below.
        element = static_cast<_hashSelectorEntry*>(std::calloc(1, sizeof(_hashSelectorEntry)));
        element->target = target;
        // Balanced by the release in removeHashElement.
        target->retain();
        element->paused = paused;
        HASH_ADD_PTR(m_pHashForTimers, target, element);
    }

    if (!element->timers) {
        element->timers = ccArrayNew(kInitialTimerCapacity);
    } else {
        for (unsigned int i = 0; i < element->timers->count; ++i) {
            auto* timer = static_cast<CCTimer*>(element->timers->items[i]);
            if (timer->getSelector() == selector) {
                timer->setInterval(interval);
                return;
            }
        }
        ccArrayEnsureExtraCapacity(element->timers, 1);
    }

    auto* timer = new CCTimer(this, target, selector, interval, repeat, delay);
    ccArrayAppendObject(element->timers, timer);
    // Drops the reference from new and leaves the timer to the array.
    timer->release();
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE selector, CCObject* target) {
    if (!target || !selector) return;
    _hashSelectorEntry* element = nullptr;
    HASH_FIND_PTR(m_pHashForTimers, &target, element);
    if (!element || !element->timers) return;

    for (unsigned int i = 0; i < element->timers->count; ++i) {
        auto* timer = static_cast<CCTimer*>(element->timers->items[i]);
        if (timer->getSelector() != selector) continue;

        // A timer may be unscheduled from its own callback. The extra reference keeps it alive
        // until that returns and update() releases it.
        if (timer == element->currentTimer && !element->currentTimerSalvaged) {
            element->currentTimer->retain();
            element->currentTimerSalvaged = true;
        }
        // Later timers move down one place. If B of A, B, C removes itself at index 1, timerIndex
        // drops to 0 and the loop's increment reaches C, now at 1.
        ccArrayRemoveObjectAtIndex(element->timers, i);
        // Unsigned: may wrap below zero; the loop's increment brings it back.
        if (element->timerIndex >= i) --element->timerIndex;

        if (element->timers->count == 0) {
            // update() still reads the element it is walking, so it only gets flagged here and is
            // removed there.
            if (m_pCurrentTarget == element)
                m_bCurrentTargetSalvaged = true;
            else
                removeHashElement(element);
        }
        return;
    }
}

// Takes the one reference that per-frame updates hold on a target; removeUpdateFromHash gives it
// back.
void CCScheduler::addUpdateRecord(_listEntry** list, _listEntry* entry) {
    auto* record = static_cast<_hashUpdateEntry*>(std::calloc(1, sizeof(_hashUpdateEntry)));
    record->target = entry->target;
    entry->target->retain();
    record->list = list;
    record->entry = entry;
    HASH_ADD_PTR(m_pHashForUpdates, target, record);
}

void CCScheduler::priorityIn(_listEntry** list, CCObject* target, int priority, bool paused) {
    auto* entry = static_cast<_listEntry*>(std::calloc(1, sizeof(_listEntry)));
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;

    // After every entry of lower or equal priority: first scheduled, first called.
    _listEntry* before = nullptr;
    for (_listEntry* e = *list; e && e->priority <= priority; e = e->next) before = e;
    // The ends and the empty list go through the macros, which also maintain the head's prev. In a
    // list of -5, -2, a new -3 stops behind -5 and is linked by hand, while a new -2 goes to the
    // end.
    if (!before) {
        DL_PREPEND(*list, entry);
    } else if (!before->next) {
        DL_APPEND(*list, entry);
    } else {
        entry->next = before->next;
        entry->prev = before;
        before->next->prev = entry;
        before->next = entry;
    }

    addUpdateRecord(list, entry);
}

// The zeroed entry already has priority 0, so no position needs to be searched.
void CCScheduler::appendIn(_listEntry** list, CCObject* target, bool paused) {
    auto* entry = static_cast<_listEntry*>(std::calloc(1, sizeof(_listEntry)));
    entry->target = target;
    entry->paused = paused;
    DL_APPEND(*list, entry);

    addUpdateRecord(list, entry);
}

void CCScheduler::scheduleUpdateForTarget(CCObject* target, int priority, bool paused) {
    _hashUpdateEntry* record = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &target, record);
    if (record) {
        // Revives an entry unscheduled earlier in the same frame, which the sweep in update()
        // would otherwise remove.
        record->entry->markedForDeletion = false;
        return;
    }
    // Priority 32766 still goes to the positive list, 32767 to the late one.
    if (priority == 0)
        appendIn(&m_pUpdates0List, target, paused);
    else if (priority < 0)
        priorityIn(&m_pUpdatesNegList, target, priority, paused);
    else if (priority < kCCPriorityLate)
        priorityIn(&m_pUpdatesPosList, target, priority, paused);
    else
        priorityIn(&m_pUpdatesLateList, target, priority, paused);
}

// Frees the entry as well as its record, so callers must not touch the entry afterwards.
void CCScheduler::removeUpdateFromHash(_listEntry* entry) {
    _hashUpdateEntry* record = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &entry->target, record);
    if (!record) return;
    DL_DELETE(*record->list, record->entry);
    std::free(record->entry);
    // Kept in a local because the record is freed first; the release comes last, as it may destroy
    // the target.
    CCObject* target = record->target;
    HASH_DEL(m_pHashForUpdates, record);
    std::free(record);
    target->release();
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* target) {
    if (!target) return;
    _hashUpdateEntry* record = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &target, record);
    if (!record) return;
    // A walk in update() may hold a pointer to this entry, so it cannot be freed before the sweep.
    if (m_bUpdateHashLocked)
        record->entry->markedForDeletion = true;
    else
        removeUpdateFromHash(record->entry);
}

void CCScheduler::unscheduleAllForTarget(CCObject* target) {
    if (!target) return;
    _hashSelectorEntry* element = nullptr;
    HASH_FIND_PTR(m_pHashForTimers, &target, element);
    if (element) {
        // currentTimer is null unless one of this target's timers is running, so the salvage
        // applies only to a call made from such a callback.
        if (element->timers && ccArrayContainsObject(element->timers, element->currentTimer) &&
            !element->currentTimerSalvaged) {
            element->currentTimer->retain();
            element->currentTimerSalvaged = true;
        }
        if (element->timers) ccArrayRemoveAllObjects(element->timers);
        if (m_pCurrentTarget == element)
            m_bCurrentTargetSalvaged = true;
        else
            removeHashElement(element);
    }
    unscheduleUpdateForTarget(target);
}

void CCScheduler::unscheduleAll() {
    unscheduleAllWithMinPriority(kCCPrioritySystem);
}

// Timers have no priority, so they all go, and a target that has timers loses its per-frame update
// with them whatever its priority. The bound applies to the remaining updates: with -10 an entry
// at -20 stays, and with 1 the negative and zero lists are not visited.
void CCScheduler::unscheduleAllWithMinPriority(int minPriority) {
    _hashSelectorEntry *element, *nextElement;
    HASH_ITER(hh, m_pHashForTimers, element, nextElement) unscheduleAllForTarget(element->target);

    _listEntry *entry, *nextEntry;
    if (minPriority < 0) {
        DL_FOREACH_SAFE(m_pUpdatesNegList, entry, nextEntry) {
            if (entry->priority >= minPriority) unscheduleUpdateForTarget(entry->target);
        }
    }
    if (minPriority <= 0) {
        DL_FOREACH_SAFE(m_pUpdates0List, entry, nextEntry) unscheduleUpdateForTarget(entry->target);
    }
    if (minPriority < kCCPriorityLate) {
        DL_FOREACH_SAFE(m_pUpdatesPosList, entry, nextEntry) {
            if (entry->priority >= minPriority) unscheduleUpdateForTarget(entry->target);
        }
    }
    DL_FOREACH_SAFE(m_pUpdatesLateList, entry, nextEntry) {
        if (entry->priority >= minPriority) unscheduleUpdateForTarget(entry->target);
    }
}

// The flag lives in the existing entries, so pausing a target with nothing scheduled leaves no
// trace.
void CCScheduler::setTargetPaused(CCObject* target, bool paused) {
    _hashSelectorEntry* element = nullptr;
    HASH_FIND_PTR(m_pHashForTimers, &target, element);
    if (element) element->paused = paused;
    _hashUpdateEntry* record = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &target, record);
    if (record) record->entry->paused = paused;
}

void CCScheduler::pauseTarget(CCObject* target) {
    setTargetPaused(target, true);
}

void CCScheduler::resumeTarget(CCObject* target) {
    setTargetPaused(target, false);
}

void CCScheduler::updateList(_listEntry* list, float dt) {
    _listEntry *entry, *next;
    // The next entry is read before the call, so an entry appended by the last one's update waits
    // for the next frame.
    DL_FOREACH_SAFE(list, entry, next) {
        if (!entry->paused && !entry->markedForDeletion) entry->target->update(dt);
    }
}

void CCScheduler::update(float dt) {
    // Held through the final sweep too: if releasing a target there unschedules another, that one
    // is only marked and the saved next pointer stays valid.
    m_bUpdateHashLocked = true;
    if (m_fTimeScale != 1.0f) dt *= m_fTimeScale;

    updateList(m_pUpdatesNegList, dt);
    updateList(m_pUpdates0List, dt);
    updateList(m_pUpdatesPosList, dt);

    for (_hashSelectorEntry* element = m_pHashForTimers; element;) {
        m_pCurrentTarget = element;
        m_bCurrentTargetSalvaged = false;
        // Checked once per target: a timer that pauses its own target does not stop the target's
        // later timers in this pass.
        if (!element->paused) {
            // The count is read afresh: timers added during the walk run in this pass.
            for (element->timerIndex = 0; element->timerIndex < element->timers->count;
                 ++element->timerIndex) {
                element->currentTimer =
                    static_cast<CCTimer*>(element->timers->items[element->timerIndex]);
                element->currentTimerSalvaged = false;
                element->currentTimer->update(dt);
                // Gives back the reference taken when the running timer was unscheduled, which may
                // destroy it.
                if (element->currentTimerSalvaged) element->currentTimer->release();
                element->currentTimer = nullptr;
            }
        }
        // Read only after the callbacks, since they may have removed the element that followed,
        // and before this element itself is freed.
        element = static_cast<_hashSelectorEntry*>(element->hh.next);
        // The count is tested again because a callback may have scheduled a new timer after
        // emptying the array; the element is then still needed.
        if (m_bCurrentTargetSalvaged && m_pCurrentTarget->timers->count == 0)
            removeHashElement(m_pCurrentTarget);
    }

    updateList(m_pUpdatesLateList, dt);

    _listEntry *entry, *next;
    for (_listEntry** list :
         {&m_pUpdatesNegList, &m_pUpdates0List, &m_pUpdatesPosList, &m_pUpdatesLateList}) {
        DL_FOREACH_SAFE(*list, entry, next) {
            if (entry->markedForDeletion) removeUpdateFromHash(entry);
        }
    }

    m_bUpdateHashLocked = false;
    m_pCurrentTarget = nullptr;
}
