#pragma once
#include <functional>

// Ends a wait for the game server's answer that would otherwise last for ever. While armed it
// counts frame time on the director's scheduler; at the first frame that finds the game session
// down, or the wait kTimeoutSeconds long, it disarms and calls its handler, when it has one,
// once (the handler may arm it again). The owner disarms it when the answer came, or arms it again
// to wait afresh for the next answer. Held by value by the owner of the wait; it disarms when it
// goes. Main thread only.
class AnswerWatch {
public:
    // How long a request waits for its answer, in seconds of frame time.
    static constexpr float kTimeoutSeconds = 30.0f;

    // what names the wait in the log line of its end.
    explicit AnswerWatch(const char* what, std::function<void()> ended = nullptr);
    ~AnswerWatch();
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;

    // Starts the count from zero, armed or not.
    void arm();
    void disarm();
    bool armed() const { return m_ticker != nullptr; }

private:
    class Ticker;
    void tick(float dt);

    const char* m_what;
    std::function<void()> m_ended;  // may be empty
    float m_waited = 0;             // frame time since armed
    Ticker* m_ticker = nullptr;     // retained and scheduled while armed
};
