#pragma once
#include <condition_variable>
#include <mutex>

// A flag one thread sets and another waits for, with an optional time limit. An auto-reset
// event clears itself when a wait takes it; a manual-reset event stays set. The send thread
// sleeps on one until a request is queued.
class ThreadEvent {
public:
    // What wait answers.
    static constexpr int kSignalled = 0;
    static constexpr int kTimedOut = 258;
    // The time limit that means none.
    static constexpr int kForever = -1;

    ThreadEvent(bool manualReset, bool signalled)
        : m_manualReset(manualReset), m_signalled(signalled) {}

    // Sets the flag, waking every waiter when it was clear.
    void set();
    // Waits until the flag is set or milliseconds pass (kForever: no limit).
    int wait(int milliseconds);

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    const bool m_manualReset;
    bool m_signalled;  // guarded by m_mutex
};
