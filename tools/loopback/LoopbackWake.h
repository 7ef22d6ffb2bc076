#pragma once

// Wakes a loopback server's thread out of its wait on a socket: the thread waits on the socket
// and this pipe together, with no time-out, so that an idle server costs no wake-ups; whoever
// stops or pauses the server writes to the pipe.
class LoopbackWake {
public:
    LoopbackWake();
    ~LoopbackWake();
    LoopbackWake(const LoopbackWake&) = delete;
    LoopbackWake& operator=(const LoopbackWake&) = delete;

    // Waits until the socket can be read (or, listening, accepted from): true; false once woken
    // (the wake taken) or when the time given, in milliseconds, has passed (-1 for none).
    bool waitFor(int socket, int timeoutMs = -1) const;
    // Ends the present or the next wait of the server's thread.
    void notify();

private:
    int m_read = -1;
    int m_write = -1;
};
