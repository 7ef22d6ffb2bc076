/*
 * Starts a thread that shares an end flag with its handle, so a poll can tell whether a join would
 * block. Closing goes through wait first and then the destructor, which lets a thread that is
 * still running go on.
 */
#include "game/foundation/ThreadHandle.h"

#include <stdexcept>
#include <system_error>

std::unique_ptr<ThreadHandle> ThreadHandle::start(std::function<void()> body) {
    std::unique_ptr<ThreadHandle> handle(new ThreadHandle());
    try {
        handle->m_thread = std::thread([body = std::move(body), ended = handle->m_ended] {
            body();
            ended->store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        return nullptr;  // no thread, so no handle
    }
    return handle;
}

bool ThreadHandle::close(std::unique_ptr<ThreadHandle>& slot, int milliseconds) {
    if (!slot) return true;
    const bool ended = slot->wait(milliseconds) != kStillRunning;
    slot.reset();
    return ended;
}

ThreadHandle::~ThreadHandle() {
    // Destroying a std::thread that is still joinable would terminate the program.
    if (m_thread.joinable()) m_thread.detach();
}

int ThreadHandle::wait(int milliseconds) {
    if (milliseconds != kForever && milliseconds != kPoll)
        throw std::invalid_argument("not implement");
    if (!m_thread.joinable()) return kEnded;
    // The acquire pairs with the release store in start; once the flag is seen, the join below has
    // only the thread's last steps to wait for.
    if (milliseconds == kPoll && !m_ended->load(std::memory_order_acquire)) return kStillRunning;
    try {
        m_thread.join();
    } catch (const std::system_error&) {
        return kJoinFailed;
    }
    return kEnded;
}
