#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <memory>

#include "game/data/AnswerEcho.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/NetDispatcher.h"

// Posted when a request's wait ends without its answer (the time-out, an answer that does not
// fit, or the session lost):
// the screen that shows the wait (clouds, a spinning draw, a held button) ends it. `answer` is
// the hashName of the answer's message name.
struct AnswerLostEvent : GameEvent {
    static const GameEventId kId;
    explicit AnswerLostEvent(uint32_t a) : GameEvent{kId}, answer(a) {}
    uint32_t answer;
};

// The waits of the requests that went out through PlayerState::ask, each for the first message
// named as its answer that says back what its request asked (its AnswerEcho), oldest first. A wait
// whose answer comes and fits is done. A message of the name that says back something else is a
// misfit answer: the door keeps it from every handler (NetDispatcher's gate), so that nothing of it
// is applied, and the oldest wait for the name takes it as its answer that does not fit; only a
// message the server also sends as news (AnswerEcho::news) passes on to its handlers as that news,
// the wait going on. One left unanswered AnswerWatch::kTimeoutSeconds, or whose answer does not fit
// (dropped for its size or by the door, or refused by a handler that reads it or cannot apply it,
// as NetDispatcher reports), ends unanswered and tells the player: by the request's own failure
// notice where it has one, after which the next quiet moment of the village resynchronises;
// otherwise by closing the game session, which the running screen shows as the lost connection and
// whose OK leads to a new login. Either way the client's account becomes the server's again, so
// that no fee taken for the request stays taken. A session that goes down ends every wait without a
// word of its own: the lost-connection notice tells them all. Each wait that ends unanswered posts
// AnswerLostEvent. Owned by PlayerState; main thread only.
class AwaitedAnswers {
public:
    using Notice = std::function<void()>;

    AwaitedAnswers() = default;
    ~AwaitedAnswers();
    AwaitedAnswers(const AwaitedAnswers&) = delete;
    AwaitedAnswers& operator=(const AwaitedAnswers&) = delete;

    // Waits for the message named `answer` that says back `echo`; `what` names the wait in the
    // log (a literal); `unanswered` is the request's own failure notice, empty for the
    // lost-connection notice.
    void await(const char* answer, const char* what, Notice unanswered, AnswerEcho echo = {});
    // Whether a wait for the named answer (or for its hashName) runs.
    bool awaiting(const char* answer) const;
    bool awaiting(uint32_t answer) const;
    // Drops every wait quietly: a new login answers nothing of the last session.
    void clear();

    // Called when the game session can no longer be trusted with the player's account (the
    // unanswered request's own notice was shown): what PlayerState does about it.
    void setResync(std::function<void(const char* why)> resync) { m_resync = std::move(resync); }

private:
    struct Wait {
        uint32_t answer = 0;
        const char* what = nullptr;
        Notice unanswered;
        AnswerEcho echo;
        std::unique_ptr<AnswerWatch> watch;
    };

    // What the dispatcher is told to call while a wait runs.
    NetDispatchListener listener();
    NetDispatchGate gate();
    // Whether the message may reach its handlers: no wait takes its name, a wait takes it as its
    // answer, or the oldest wait for its name holds it for news.
    bool admits(const NetMsg& msg);
    void onDispatched(const NetMsg& msg, bool fitted);
    std::list<Wait>::iterator oldest(uint32_t answer);
    // The oldest wait whose answer the message is (its name, its echo); end() for none.
    std::list<Wait>::iterator answeredBy(const NetMsg& msg);
    void ended(const Wait* wait);
    // Tells the player and the screens, as the wait says, and drops it.
    void endUnanswered(std::list<Wait>::iterator at);
    void erase(std::list<Wait>::iterator at);

    std::list<Wait> m_waits;
    // The watch of the wait that ended last: its own handler ended it, so it goes at the next
    // change of the list rather than while it still runs.
    std::unique_ptr<AnswerWatch> m_retired;
    std::function<void(const char*)> m_resync;
};
