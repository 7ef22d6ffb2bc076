#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// One running thread of the transport, which can be polled without blocking or joined. A
// handle closed before its thread was joined lets the thread go on detached.
class ThreadHandle {
public:
    // What wait answers.
    static constexpr int kEnded = 0;
    static constexpr int kStillRunning = 258;
    static constexpr int kJoinFailed = -1;
    // The two time limits wait knows: none (join) and zero (poll).
    static constexpr int kForever = -1;
    static constexpr int kPoll = 0;

    // Runs body on a new thread; null when the thread cannot be started.
    static std::unique_ptr<ThreadHandle> start(std::function<void()> body);
    // Waits for the slot's thread (see wait), then frees the handle and empties the slot. An
    // empty slot is left alone. False only when the thread was still running.
    static bool close(std::unique_ptr<ThreadHandle>& slot, int milliseconds);

    ~ThreadHandle();
    ThreadHandle(const ThreadHandle&) = delete;
    ThreadHandle& operator=(const ThreadHandle&) = delete;

    // kForever joins the thread (kEnded, or kJoinFailed); kPoll answers kStillRunning while it
    // runs and otherwise joins it. Any other time limit throws std::invalid_argument
    // ("not implement"): the transport never asks for one.
    int wait(int milliseconds);

private:
    ThreadHandle() = default;

    std::thread m_thread;
    // Set by the thread as its body returns; shared, because a detached thread outlives the handle.
    std::shared_ptr<std::atomic<bool>> m_ended = std::make_shared<std::atomic<bool>>(false);
};
