#pragma once
#include <cstdint>

#include "engine/core/CCObject.h"

class CCScheduler;
struct ccArray;
struct _listEntry;
struct _hashUpdateEntry;
struct _hashSelectorEntry;

// A member function that a timer calls with the elapsed seconds.
typedef void (CCObject::*SEL_SCHEDULE)(float);
#define schedule_selector(_SELECTOR) static_cast<SEL_SCHEDULE>(&_SELECTOR)

// The repeat count that means forever.
constexpr unsigned int kCCRepeatForever = 0xfffffffeu;
// The lowest priority; the action manager's, so that actions run before every other update.
constexpr int kCCPrioritySystem = INT32_MIN;
// Updates at this priority and above run after every timer of the frame.
constexpr int kCCPriorityLate = 32767;

// Calls a target's member function every interval seconds, repeat + 1 times (or forever),
// optionally after a first delay. Owned by its target's timer element in the scheduler.
class CCTimer : public CCObject {
public:
    CCTimer(CCScheduler* scheduler, CCObject* target, SEL_SCHEDULE selector, float interval,
            unsigned int repeat, float delay);

    void update(float dt) override;

    float getInterval() const { return m_fInterval; }
    void setInterval(float interval) { m_fInterval = interval; }
    SEL_SCHEDULE getSelector() const { return m_pfnSelector; }

private:
    CCScheduler* m_pScheduler;  // the scheduler that holds this timer; removes it when done
    SEL_SCHEDULE m_pfnSelector;
    float m_fInterval;
    CCObject* m_pTarget;  // retained by the timer element, not by the timer
    float m_fElapsed = -1;
    bool m_bRunForever;
    bool m_bUseDelay;
    unsigned int m_uTimesExecuted = 0;
    unsigned int m_uRepeat;
    float m_fDelay;
};

// Drives everything that advances with time. Once per frame update() calls, in order: the
// per-frame updates of negative priority, of priority 0 (in scheduling order), of priorities
// 1..32766, then every timer, then the late updates (32767 and above), then removes what was
// unscheduled meanwhile. Both kinds of entry retain their target until unscheduled.
class CCScheduler : public CCObject {
public:
    CCScheduler();
    ~CCScheduler() override;

    float getTimeScale() const { return m_fTimeScale; }
    void setTimeScale(float scale) { m_fTimeScale = scale; }

    void update(float dt) override;

    // Schedules a timer; when the target already has one for the selector only its interval
    // changes. The paused flag applies only to a target that has no timer yet.
    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused,
                          unsigned int repeat, float delay);
    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, CCObject* target);

    // A target already scheduled keeps its priority and paused flag.
    void scheduleUpdateForTarget(CCObject* target, int priority, bool paused);
    void unscheduleUpdateForTarget(const CCObject* target);

    void unscheduleAllForTarget(CCObject* target);
    void unscheduleAll();
    void unscheduleAllWithMinPriority(int minPriority);

    void pauseTarget(CCObject* target);
    void resumeTarget(CCObject* target);

private:
    void removeHashElement(_hashSelectorEntry* element);
    void removeUpdateFromHash(_listEntry* entry);
    void addUpdateRecord(_listEntry** list, _listEntry* entry);
    void setTargetPaused(CCObject* target, bool paused);
    void priorityIn(_listEntry** list, CCObject* target, int priority, bool paused);
    void appendIn(_listEntry** list, CCObject* target, bool paused);
    void updateList(_listEntry* list, float dt);

    float m_fTimeScale = 1.0f;
    _listEntry* m_pUpdatesNegList = nullptr;
    _listEntry* m_pUpdates0List = nullptr;
    _listEntry* m_pUpdatesPosList = nullptr;
    _listEntry* m_pUpdatesLateList = nullptr;
    _hashUpdateEntry* m_pHashForUpdates = nullptr;
    _hashSelectorEntry* m_pHashForTimers = nullptr;
    _hashSelectorEntry* m_pCurrentTarget = nullptr;
    bool m_bCurrentTargetSalvaged = false;
    bool m_bUpdateHashLocked = false;
};
