#pragma once
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The frames a window shows, watched from outside the program that draws them: the X server's
// DAMAGE extension reports each drawing into the window, stamped with the server's time of it
// (milliseconds), so that the gaps between frames are the ones a player saw, whatever the
// watching test's own scheduling. A thread of its own, on a connection of its own, takes the
// reports from the start until the object goes.
class FrameWatch {
public:
    // Watches the window of the display (":N").
    FrameWatch(const std::string& display, unsigned long window);
    ~FrameWatch();
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    // False when the display cannot be reached or has no DAMAGE extension; error() says why.
    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }

    // The server's times of the drawings reported so far, in order.
    std::vector<unsigned long> times() const;
    // How many drawings have been reported so far.
    size_t count() const;
    // The longest time between two drawings running, from the drawing `from` (an index into
    // times()) to the last reported; 0 with fewer than two.
    unsigned long longestGapSince(size_t from) const;

private:
    void watch();

    struct Connection;
    Connection* m_connection = nullptr;
    std::string m_error;
    int m_stop[2] = {-1, -1};  // a pipe: a byte in it ends the thread
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<unsigned long> m_times;
};
