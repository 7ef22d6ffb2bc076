#pragma once
#include <functional>

class CCScheduler;

// Ends a wait for the game server's answer that would otherwise last for ever. While armed it
// counts frame time on the scheduler of the director it was armed under; at the first frame that
// finds the game session down, or the wait kTimeoutSeconds long, it disarms and calls its
// handler, when it has one, once (the handler may arm it again). The owner disarms it when the
// answer came, or arms it again to wait afresh for the next answer. Held by value by the owner
// of the wait; it disarms when it goes.
//
// The frame tick is held by that scheduler alone. When the director goes with its scheduler
// while the watch is armed, there are no more frames to count: the watch disarms quietly, without
// its handler, and never reaches for a director again. So a process-lifetime owner (a store)
// may keep an armed watch past a director's end; it answers armed() false from then on. Main
// thread only.
class AnswerWatch {
public:
    // How long a request waits for its answer, in seconds of frame time.
    static constexpr float kTimeoutSeconds = 30.0f;

    // what names the wait in the log line of its end.
    explicit AnswerWatch(const char* what, std::function<void()> ended = nullptr);
    ~AnswerWatch();
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;

    // Starts the count from zero, armed or not, on the running director's scheduler.
    void arm();
    void disarm();
    bool armed() const { return m_ticker != nullptr; }

    // Treats a game server that left an answer out as a lost connection: closes the game session
    // (nothing when it is down already), so that the running screen shows the lost-connection
    // notice, whose OK leads back to the login, which brings the server's state afresh.
    static void loseSilentSession(const char* what);

private:
    class Ticker;
    void tick(float dt);
    // The scheduler let go of the tick while the watch was armed: its director went.
    void tickerGone();

    const char* m_what;
    std::function<void()> m_ended;       // may be empty
    float m_waited = 0;                  // frame time since armed
    Ticker* m_ticker = nullptr;          // while armed; held by m_scheduler
    CCScheduler* m_scheduler = nullptr;  // while armed: alive as long as it holds m_ticker
};
