/*
 * Pairs incoming messages with the requests waiting for them. The first wait registers a listener
 * and a gate with the dispatcher: the gate decides whether a message reaches its handlers, and the
 * listener then learns whether it fitted. A fitting answer simply removes its wait. A misfit and a
 * watch that runs out both lead to endUnanswered(), which gives the notice and posts the event.
 * Removing the last wait stops the listening.
 */
#include "game/data/AwaitedAnswers.h"

#include <algorithm>

#include "engine/core/CCCommon.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"

const GameEventId AnswerLostEvent::kId = nextGameEventId();

AwaitedAnswers::~AwaitedAnswers() {
    clear();
}

void AwaitedAnswers::await(const char* answer, const char* what, Notice unanswered,
                           AnswerEcho echo) {
    m_retired.reset();
    Wait wait;
    wait.answer = hashName(answer);
    wait.what = what;
    wait.unanswered = std::move(unanswered);
    wait.echo = echo;
    m_waits.push_back(std::move(wait));
    // List nodes keep their address while others come and go, so the watch can hold this pointer.
    // The wait must be in the list before its watch is made, as moving it later would change the
    // address.
    Wait* added = &m_waits.back();
    added->watch = std::make_unique<AnswerWatch>(what, [this, added] { ended(added); });
    added->watch->arm();
    NetDispatcher::instance()->listen(listener(), gate());
}

NetDispatchListener AwaitedAnswers::listener() {
    return NetDispatchListener(this, &AwaitedAnswers::onDispatched);
}

NetDispatchGate AwaitedAnswers::gate() {
    return NetDispatchGate(this, &AwaitedAnswers::admits);
}

bool AwaitedAnswers::awaiting(const char* answer) const {
    return awaiting(hashName(answer));
}

bool AwaitedAnswers::awaiting(uint32_t answer) const {
    return std::any_of(m_waits.begin(), m_waits.end(),
                       [answer](const Wait& wait) { return wait.answer == answer; });
}

// Waits are appended at the back, so the first match from the front is the oldest.
std::list<AwaitedAnswers::Wait>::iterator AwaitedAnswers::oldest(uint32_t answer) {
    auto it = m_waits.begin();
    while (it != m_waits.end() && it->answer != answer) ++it;
    return it;
}

// With two waits for one message name, asking 5 and then 7, an answer saying 7 finishes the second
// and leaves the first running.
std::list<AwaitedAnswers::Wait>::iterator AwaitedAnswers::answeredBy(const NetMsg& msg) {
    auto it = m_waits.begin();
    while (it != m_waits.end() && (it->answer != msg.id() || !it->echo.saidBackBy(msg))) ++it;
    return it;
}

bool AwaitedAnswers::admits(const NetMsg& msg) {
    const auto first = oldest(msg.id());
    if (first == m_waits.end() || first->echo.news || answeredBy(msg) != m_waits.end()) return true;
    CCLog("%s: its answer says %u at %zu where %u was asked; kept from its handlers", first->what,
          first->echo.saidIn(msg), first->echo.at, first->echo.value);
    return false;
}

// Goes through erase() so that the listening stops with the last wait; no notice is given and no
// event posted.
void AwaitedAnswers::clear() {
    while (!m_waits.empty()) erase(m_waits.begin());
}

void AwaitedAnswers::erase(std::list<Wait>::iterator at) {
    m_waits.erase(at);
    if (m_waits.empty()) NetDispatcher::instance()->stopListening(listener());
}

void AwaitedAnswers::onDispatched(const NetMsg& msg, bool fitted) {
    if (fitted) {
        // A message no wait takes as its answer is the server's news: the waits go on.
        const auto answered = answeredBy(msg);
        if (answered != m_waits.end()) erase(answered);
        return;
    }
    // A misfit cannot be matched by its echo, so the name alone picks the wait that ends.
    const auto it = oldest(msg.id());
    if (it == m_waits.end()) return;
    CCLog("%s: its answer does not fit its layout or what was asked; the wait ends unanswered",
          it->what);
    endUnanswered(it);
}

// The pointer is only compared with the addresses of live waits, so a wait that is already gone is
// ignored.
void AwaitedAnswers::ended(const Wait* wait) {
    auto it = m_waits.begin();
    while (it != m_waits.end() && &*it != wait) ++it;
    if (it != m_waits.end()) endUnanswered(it);
}

void AwaitedAnswers::endUnanswered(std::list<Wait>::iterator at) {
    Wait& wait = *at;
    // These are taken out first because erase() destroys the wait. It leaves the list before the
    // notice runs, so awaiting() no longer counts it if the notice asks.
    const uint32_t answer = wait.answer;
    const char* what = wait.what;
    Notice unanswered = std::move(wait.unanswered);
    // A watch that ended the wait calls this from its own handler: it is kept until that
    // returns. One still armed (an answer that does not fit ended the wait) counts no more.
    m_retired = std::move(wait.watch);
    m_retired->disarm();
    erase(at);
    // Tested first, so that a lost session does not also bring up the request's own notice.
    if (!SimpleNetSession::instance()->isConnected()) {
        CCLog("%s: the session went down while it waited; the lost connection tells it", what);
    } else if (unanswered) {
        unanswered();
        if (m_resync) m_resync(what);
    } else {
        AnswerWatch::loseSilentSession(what);
    }
    // Posted in all three cases, after the wait is removed.
    GameEventBus::instance()->post(AnswerLostEvent(answer));
}
