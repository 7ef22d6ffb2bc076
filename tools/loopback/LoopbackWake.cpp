/*
 * Lets one thread sleep in poll on a socket and a pipe together, while another ends that sleep by
 * writing a byte to the pipe.
 */
#include "tools/loopback/LoopbackWake.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

LoopbackWake::LoopbackWake() {
    int ends[2];
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) {
        std::fprintf(stderr, "loopback server: no wake pipe: %s\n", std::strerror(errno));
        return;
    }
    m_read = ends[0];
    m_write = ends[1];
}

LoopbackWake::~LoopbackWake() {
    if (m_read >= 0) close(m_read);
    if (m_write >= 0) close(m_write);
}

bool LoopbackWake::waitFor(int socket, int timeoutMs) const {
    pollfd waits[2] = {{socket, POLLIN, 0}, {m_read, POLLIN, 0}};
    // Without a pipe the waits are short ones, as the server's thread must still see its stop.
    constexpr int kWithoutPipeMs = 20;
    const bool piped = m_read >= 0;
    // Without a pipe, -1 or 500 becomes 20 and 5 stays 5, so false may come before the time asked
    // for.
    const int limit =
        piped || (timeoutMs >= 0 && timeoutMs < kWithoutPipeMs) ? timeoutMs : kWithoutPipeMs;
    if (poll(waits, piped ? 2 : 1, limit) <= 0) return false;
    // A wake wins over a readable socket, which stays readable for the next wait.
    if (waits[1].revents & POLLIN) {
        char taken[64];
        // Empties the pipe, so several notifies end one wait; being non-blocking, the last read
        // fails instead of hanging.
        while (read(m_read, taken, sizeof taken) > 0) {
        }
        return false;
    }
    return waits[0].revents != 0;
}

void LoopbackWake::notify() {
    if (m_write < 0) return;
    const char one = 1;
    // A full pipe already holds a wake.
    [[maybe_unused]] const ssize_t written = write(m_write, &one, 1);
}
