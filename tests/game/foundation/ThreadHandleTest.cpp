/*
 * Tests starting, polling, joining and closing a thread through ThreadHandle, and the two reset
 * modes of ThreadEvent. The first test uses an event to hold its thread at a known point, so the
 * outcomes do not depend on timing.
 */
#include "game/foundation/ThreadHandle.h"

#include <atomic>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "game/foundation/ThreadEvent.h"

namespace {

TEST(ThreadHandle, PollAnswersStillRunningUntilTheThreadEndsAndThenJoinsIt) {
    // The thread blocks on this unset event, so the poll below is certain to find it running. The
    // event must be set before the kForever wait, or both threads would wait on each other.
    ThreadEvent release(true, false);
    std::atomic<bool> ran{false};
    auto handle = ThreadHandle::start([&] {
        release.wait(ThreadEvent::kForever);
        ran = true;
    });
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->wait(ThreadHandle::kPoll), ThreadHandle::kStillRunning);
    release.set();
    EXPECT_EQ(handle->wait(ThreadHandle::kForever), ThreadHandle::kEnded);
    EXPECT_TRUE(ran);
    EXPECT_EQ(handle->wait(ThreadHandle::kPoll), ThreadHandle::kEnded) << "already joined";
    // Only kPoll and kForever are used as waits; a timeout such as 100 is rejected, even on a
    // thread already joined.
    EXPECT_THROW(handle->wait(100), std::invalid_argument);
}

TEST(ThreadHandle, CloseJoinsAndEmptiesTheSlot) {
    std::atomic<int> runs{0};
    auto handle = ThreadHandle::start([&] { ++runs; });
    EXPECT_TRUE(ThreadHandle::close(handle, ThreadHandle::kForever));
    EXPECT_FALSE(handle);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(ThreadHandle::close(handle, ThreadHandle::kForever)) << "an empty slot";
}

TEST(ThreadEvent, AManualResetEventStaysSetAndATimedWaitEndsUnset) {
    ThreadEvent manual(true, false);
    EXPECT_EQ(manual.wait(1), ThreadEvent::kTimedOut);
    manual.set();
    EXPECT_EQ(manual.wait(0), ThreadEvent::kSignalled);
    EXPECT_EQ(manual.wait(0), ThreadEvent::kSignalled);

    ThreadEvent automatic(false, false);
    std::thread setter([&] { automatic.set(); });
    // It does not matter whether set() runs before or during this wait, because the signal is kept
    // until a wait takes it. Taking it resets the event, so the last wait times out.
    EXPECT_EQ(automatic.wait(ThreadEvent::kForever), ThreadEvent::kSignalled);
    setter.join();
    EXPECT_EQ(automatic.wait(0), ThreadEvent::kTimedOut);
}

}  // namespace
