/*
 * Recorders log their calls while the tests step a scheduler by hand with chosen time deltas, then
 * compare the order of calls, the elapsed times passed to timers and the retain counts. A timer's
 * first update merely starts it, so the tests that expect a timer to fire give it one update more
 * than its interval needs. Several callbacks change the scheduler while it is running a frame, to
 * fix what happens to entries it is still walking.
 */
#include "engine/CCScheduler.h"

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Records every call it gets into a shared log.
class SchedulerRecorder : public CCObject {
public:
    SchedulerRecorder(std::vector<std::string>* log, std::string name)
        : m_log(log), m_name(std::move(name)) {}
    void update(float dt) override { m_log->push_back(m_name); }
    // Keeps the elapsed time as well, so tests can tell the accumulated time from the interval.
    void tick(float elapsed) {
        m_log->push_back(m_name + ".tick");
        m_elapsed.push_back(elapsed);
    }
    void other(float) { m_log->push_back(m_name + ".other"); }
    void selfRemoving(float) {
        m_log->push_back(m_name + ".self");
        m_scheduler->unscheduleSelector(schedule_selector(SchedulerRecorder::selfRemoving), this);
    }
    // Asks for priority 99 on purpose: if the new priority were taken up, the target would move
    // behind the others.
    void updateThenReschedule(float) {
        m_scheduler->unscheduleUpdateForTarget(this);
        m_scheduler->scheduleUpdateForTarget(this, 99, false);
    }

    std::vector<std::string>* m_log;
    std::string m_name;
    std::vector<float> m_elapsed;
    // Set by the tests whose callbacks call back into the scheduler; the other tests leave it
    // null.
    CCScheduler* m_scheduler = nullptr;
};

class Scheduler : public ::testing::Test {
protected:
    // Made before the scheduler, so they outlive its unscheduling at the test's end.
    SchedulerRecorder& make(const std::string& name) { return recorders.emplace_back(&log, name); }
    std::vector<std::string> log;
    // A deque, because emplace_back leaves references to earlier elements valid, and the scheduler
    // holds pointers to them.
    std::deque<SchedulerRecorder> recorders;
    CCScheduler scheduler;
};

TEST_F(Scheduler, UpdatesRunByPriorityThenTimersThenLateUpdates) {
    SchedulerRecorder& system = make("system");
    SchedulerRecorder& first5 = make("first5");
    SchedulerRecorder& neg3 = make("neg3");
    SchedulerRecorder& second5 = make("second5");
    SchedulerRecorder& late = make("late");
    SchedulerRecorder& zero = make("zero");
    SchedulerRecorder& timer = make("t");
    // Registered out of order, so the expected log can come only from sorting. Equal priorities
    // keep the order of registration, and 40000 is high enough to run after the timers, which 5 is
    // not.
    scheduler.scheduleUpdateForTarget(&first5, 5, false);
    scheduler.scheduleUpdateForTarget(&neg3, -3, false);
    scheduler.scheduleUpdateForTarget(&second5, 5, false);
    scheduler.scheduleUpdateForTarget(&late, 40000, false);
    scheduler.scheduleUpdateForTarget(&zero, 0, false);
    scheduler.scheduleUpdateForTarget(&system, kCCPrioritySystem, false);
    scheduler.scheduleSelector(schedule_selector(SchedulerRecorder::tick), &timer, 0, false);
    scheduler.update(0.1f);  // the timer's first tick only starts it
    log.clear();
    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"system", "neg3", "zero", "first5", "second5",
                                             "t.tick", "late"}));
    EXPECT_EQ(first5.retainCount(), 2u);  // the update table retains its targets
}

TEST_F(Scheduler, TimerFiresWhenAccumulatedTimeReachesItsIntervalAndRestarts) {
    SchedulerRecorder& target = make("t");
    scheduler.scheduleSelector(schedule_selector(SchedulerRecorder::tick), &target, 1.0f, false);
    const float steps[] = {0.5f, 0.25f, 0.75f, 0.5f, 0.75f};
    for (float dt : steps) scheduler.update(dt);
    // The first tick only starts it; then 0.25, 1.0 (fires), 0.5, 1.25 (fires).
    ASSERT_EQ(target.m_elapsed.size(), 2u);
    // The callback gets the accumulated time, not the interval. After 1.0 the count restarts at
    // zero, so 0.5 and 0.75 give 1.25.
    EXPECT_FLOAT_EQ(target.m_elapsed[0], 1.0f);
    EXPECT_FLOAT_EQ(target.m_elapsed[1], 1.25f);
}

TEST_F(Scheduler, DelayedTimerFiresOnceThenIsRemoved) {
    SchedulerRecorder& target = make("t");
    // The last two arguments are the repeat count and the delay: no repeats means a single call,
    // made once 0.5 has accumulated.
    scheduler.scheduleSelector(schedule_selector(SchedulerRecorder::tick), &target, 0, false, 0,
                               0.5f);
    EXPECT_EQ(target.retainCount(), 2u);
    for (float dt : {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}) scheduler.update(dt);
    // Ticks after the first: 0.2, 0.4, 0.6 (fires), then the timer is gone.
    ASSERT_EQ(target.m_elapsed.size(), 1u);
    EXPECT_FLOAT_EQ(target.m_elapsed[0], 0.6f);
    EXPECT_EQ(target.retainCount(), 1u);
}

TEST_F(Scheduler, RepeatCountGivesRepeatPlusOneCalls) {
    SchedulerRecorder& target = make("t");
    scheduler.scheduleSelector(schedule_selector(SchedulerRecorder::tick), &target, 0.1f, false, 2,
                               0);
    // One update starts the timer and three fire it; the remaining six show that it has stopped
    // and let go of its target.
    for (int i = 0; i < 10; ++i) scheduler.update(0.1f);
    EXPECT_EQ(target.m_elapsed.size(), 3u);
    EXPECT_EQ(target.retainCount(), 1u);
}

TEST_F(Scheduler, TimerRemovingItselfFinishesAndTheNextTimerStillRuns) {
    SchedulerRecorder& target = make("t");
    target.m_scheduler = &scheduler;
    scheduler.scheduleSelector(schedule_selector(SchedulerRecorder::selfRemoving), &target, 0,
                               false);
    scheduler.scheduleSelector(schedule_selector(SchedulerRecorder::other), &target, 0, false);
    // Starts both timers without firing them.
    scheduler.update(0.1f);
    log.clear();
    // The first timer leaves the list while it is being walked; the one behind it must not be
    // skipped in this same frame.
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"t.self", "t.other", "t.other"}));
}

TEST_F(Scheduler, SchedulingTheSameSelectorAgainOnlyChangesTheInterval) {
    SchedulerRecorder& target = make("t");
    scheduler.scheduleSelector(schedule_selector(SchedulerRecorder::tick), &target, 10.0f, false, 0,
                               0);
    // With the old interval of 10 the five updates, 0.5 in all, would never fire. With 0.1 the
    // second update fires, and the kept repeat count of 0 ends the timer there.
    scheduler.scheduleSelector(schedule_selector(SchedulerRecorder::tick), &target, 0.1f, false);
    for (int i = 0; i < 5; ++i) scheduler.update(0.1f);
    EXPECT_EQ(target.m_elapsed.size(), 1u);  // the repeat count of the first scheduling stays
}

TEST_F(Scheduler, ReschedulingAnUpdateInsideTheFrameKeepsItsPlace) {
    SchedulerRecorder& a = make("a");
    SchedulerRecorder& b = make("b");
    a.m_scheduler = &scheduler;
    scheduler.scheduleUpdateForTarget(&a, 1, false);
    scheduler.scheduleUpdateForTarget(&b, 2, false);
    // This callback logs nothing itself, so the log holds the updates alone.
    scheduler.scheduleSelector(schedule_selector(SchedulerRecorder::updateThenReschedule), &a, 0,
                               false);
    scheduler.update(0.1f);
    scheduler.update(0.1f);  // the timer unschedules and reschedules a's update
    log.clear();
    scheduler.update(0.1f);
    // Had the priority 99 been applied, b would come before a.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Scheduler, UnscheduledUpdateIsSkippedForTheRestOfTheFrameAndRemovedAtItsEnd) {
    SchedulerRecorder& a = make("a");
    SchedulerRecorder& b = make("b");
    // Its priority of -1 makes it run before a and b, so b is unscheduled in the frame in which it
    // was still due.
    struct Remover : CCObject {
        CCScheduler* scheduler;
        CCObject* victim;
        void update(float) override { scheduler->unscheduleUpdateForTarget(victim); }
    } remover;
    remover.scheduler = &scheduler;
    remover.victim = &b;
    scheduler.scheduleUpdateForTarget(&remover, -1, false);
    scheduler.scheduleUpdateForTarget(&a, 0, false);
    scheduler.scheduleUpdateForTarget(&b, 0, false);
    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(b.retainCount(), 1u);
    // The scheduler retains the remover, a local that is destroyed before the fixture's scheduler;
    // left registered, it would be released after its end.
    scheduler.unscheduleAll();  // the remover is about to go
}

TEST_F(Scheduler, PausedTargetsDoNotRunOrAccumulateTime) {
    SchedulerRecorder& target = make("t");
    scheduler.scheduleSelector(schedule_selector(SchedulerRecorder::tick), &target, 1.0f, true);
    scheduler.scheduleUpdateForTarget(&target, 0, false);
    // The timer was scheduled as paused but the update was not; this call pauses both.
    scheduler.pauseTarget(&target);
    // Five seconds pass, far more than the interval. Had they counted, the timer would fire too
    // early after the resume.
    for (int i = 0; i < 10; ++i) scheduler.update(0.5f);
    EXPECT_TRUE(log.empty());
    scheduler.resumeTarget(&target);
    scheduler.update(0.5f);  // first tick: starts the timer
    scheduler.update(0.5f);
    scheduler.update(0.5f);
    EXPECT_EQ(target.m_elapsed.size(), 1u);
}

TEST_F(Scheduler, TimeScaleMultipliesEveryDelta) {
    SchedulerRecorder& target = make("t");
    scheduler.setTimeScale(2.0f);
    scheduler.scheduleSelector(schedule_selector(SchedulerRecorder::tick), &target, 1.0f, false);
    scheduler.update(0.5f);
    // The first update starts the timer; this one adds 0.5 * 2 = 1.0, which reaches the interval.
    // The callback gets the scaled time.
    scheduler.update(0.5f);
    ASSERT_EQ(target.m_elapsed.size(), 1u);
    EXPECT_FLOAT_EQ(target.m_elapsed[0], 1.0f);
}

TEST_F(Scheduler, UnscheduleAllWithMinPriorityKeepsLowerPriorities) {
    SchedulerRecorder& system = make("system");
    SchedulerRecorder& neg = make("neg");
    SchedulerRecorder& zero = make("zero");
    SchedulerRecorder& pos = make("pos");
    SchedulerRecorder& timer = make("t");
    scheduler.scheduleUpdateForTarget(&system, kCCPrioritySystem, false);
    scheduler.scheduleUpdateForTarget(&neg, -5, false);
    scheduler.scheduleUpdateForTarget(&zero, 0, false);
    scheduler.scheduleUpdateForTarget(&pos, 3, false);
    scheduler.scheduleSelector(schedule_selector(SchedulerRecorder::tick), &timer, 0, false);
    // The limit is inclusive: -5 itself goes, and so does the timer, while the system priority
    // below it stays.
    scheduler.unscheduleAllWithMinPriority(-5);
    scheduler.update(0.1f);
    // A second update is needed because a surviving timer would not have fired in the first.
    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"system", "system"}));
    EXPECT_EQ(timer.retainCount(), 1u);
}

}  // namespace
