#pragma once
#include <cstdint>
#include <functional>

struct GameEvent;
class NetMsg;

// The answer of an account form's request, for the form that asked through AccountRequests:
// from asked() on, the first message named `answer` calls `answered` with its result (the
// unsigned 32 bits after the header), and the door's wait ending without it (AnswerLostEvent)
// ends the pending state quietly, the door having told the player. Answers nobody asked for
// here call nothing. Held by the form; nothing is called once it goes. Main thread only.
class AccountAnswer {
public:
    // Every answer carries its result; a shorter one is dropped before the handler.
    static constexpr uint32_t kAnswerBytes = 12;

    AccountAnswer(const char* answer, std::function<void(uint32_t result)> answered);
    ~AccountAnswer();
    AccountAnswer(const AccountAnswer&) = delete;
    AccountAnswer& operator=(const AccountAnswer&) = delete;

    // The request went out: its answer is awaited.
    void asked() { m_pending = true; }
    bool pending() const { return m_pending; }

private:
    void onAnswer(const NetMsg& msg, int);
    void onLost(const GameEvent& event);

    const char* m_answer;  // a literal
    uint32_t m_answerId;
    std::function<void(uint32_t)> m_answered;
    bool m_pending = false;
};
