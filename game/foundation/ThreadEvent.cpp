/*
 * Keeps one flag under a mutex: set raises it, and wait sleeps until it is up, then lowers it
 * again before unlocking if the event is auto-reset.
 */
#include "game/foundation/ThreadEvent.h"

#include <chrono>

void ThreadEvent::set() {
    std::lock_guard<std::mutex> hold(m_mutex);
    if (m_signalled) return;
    m_signalled = true;
    m_wake.notify_all();
}

int ThreadEvent::wait(int milliseconds) {
    std::unique_lock<std::mutex> hold(m_mutex);
    if (milliseconds == kForever) {
        m_wake.wait(hold, [this] { return m_signalled; });
    } else {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        // The deadline is fixed beforehand, so spurious wake-ups do not lengthen the limit.
        if (!m_wake.wait_until(hold, deadline, [this] { return m_signalled; })) return kTimedOut;
    }
    if (!m_manualReset) m_signalled = false;
    return kSignalled;
}
