/*
 * Records the X server's timestamp of each drawing reported for a window, on a background thread.
 * The constructor opens the connection, creates the damage object and the stop pipe, and only then
 * starts watch, which appends to m_times under m_mutex; times, count and longestGapSince read it
 * under the same lock. The destructor wakes the thread through the pipe before it cleans up.
 */
#include "tests/support/FrameWatch.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>

// The watching thread's connection: used by that thread alone once it runs.
struct FrameWatch::Connection {
    Display* display = nullptr;
    Damage damage = 0;
    // The first event number of the extension, which the server assigns; XDamageNotify is an
    // offset from it.
    int damageEvent = 0;
};

FrameWatch::FrameWatch(const std::string& display, unsigned long window)
    : m_connection(new Connection) {
    m_connection->display = XOpenDisplay(display.c_str());
    if (!m_connection->display) {
        m_error = "cannot connect to " + display;
        return;
    }
    int error = 0;
    if (!XDamageQueryExtension(m_connection->display, &m_connection->damageEvent, &error)) {
        m_error = display + " has no DAMAGE extension";
        return;
    }
    // Raw rectangles: a report for every drawing, none of them folded into the one before.
    m_connection->damage = XDamageCreate(m_connection->display, window, XDamageReportRawRectangles);
    // Waits until the server has handled the requests, so that drawings made after the constructor
    // returns are reported.
    XSync(m_connection->display, False);
    if (pipe(m_stop) != 0) {
        m_error = "no pipe";
        return;
    }
    m_thread = std::thread([this] { watch(); });
}

FrameWatch::~FrameWatch() {
    // Joinable only when the constructor got through every step; after a failure no thread was
    // started.
    if (m_thread.joinable()) {
        const char stop = 1;
        if (write(m_stop[1], &stop, 1) != 1) m_thread.detach();
        if (m_thread.joinable()) m_thread.join();
    }
    for (int fd : m_stop)
        if (fd >= 0) close(fd);
    // The window may have gone, and the damage with it: its error is ignored like any other
    // about a window that has just gone.
    if (m_connection->display) {
        if (m_connection->damage) XDamageDestroy(m_connection->display, m_connection->damage);
        XCloseDisplay(m_connection->display);
    }
    delete m_connection;
}

void FrameWatch::watch() {
    Display* display = m_connection->display;
    pollfd waits[2] = {{ConnectionNumber(display), POLLIN, 0}, {m_stop[0], POLLIN, 0}};
    while (true) {
        // Events that Xlib has already read into its own queue no longer make the socket readable,
        // so the queue is emptied before each poll.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != m_connection->damageEvent + XDamageNotify) continue;
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_times.push_back(damage.timestamp);
        }
        // There is no timeout: the thread sleeps until the server sends something or the
        // destructor writes its byte. That byte, or a failed poll, ends the loop.
        if (poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN)) return;
    }
}

std::vector<unsigned long> FrameWatch::times() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_times;
}

size_t FrameWatch::count() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_times.size();
}

unsigned long FrameWatch::longestGapSince(size_t from) const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    unsigned long longest = 0;
    // Each gap needs the drawing before it, hence from + 1: times 100, 116 and 150 with from 0
    // give gaps of 16 and 34, and 34 is returned.
    for (size_t i = from + 1; i < m_times.size(); ++i)
        longest = std::max(longest, m_times[i] - m_times[i - 1]);
    return longest;
}
