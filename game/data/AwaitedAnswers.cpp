#include "game/data/AwaitedAnswers.h"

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

void AwaitedAnswers::await(const char* answer, const char* what, Notice unanswered) {
    m_retired.reset();
    Wait wait;
    wait.answer = hashName(answer);
    wait.name = answer;
    wait.what = what;
    wait.unanswered = std::move(unanswered);
    m_waits.push_back(std::move(wait));
    Wait* added = &m_waits.back();
    added->watch = std::make_unique<AnswerWatch>(what, [this, added] { ended(added); });
    added->watch->arm();
    if (m_subscribed[added->answer]++ == 0)
        NetDispatcher::instance()->subscribe(answer, this, &AwaitedAnswers::onAnswer,
                                             NetMsgSize::atLeast(NetMsgHeader::kBytes));
}

bool AwaitedAnswers::awaiting(const char* answer) const {
    return awaiting(hashName(answer));
}

bool AwaitedAnswers::awaiting(uint32_t answer) const {
    const auto found = m_subscribed.find(answer);
    return found != m_subscribed.end() && found->second > 0;
}

void AwaitedAnswers::clear() {
    while (!m_waits.empty()) erase(m_waits.begin());
}

void AwaitedAnswers::erase(std::list<Wait>::iterator at) {
    if (--m_subscribed[at->answer] == 0) {
        m_subscribed.erase(at->answer);
        NetDispatcher::instance()->unsubscribe(at->name, this, &AwaitedAnswers::onAnswer);
    }
    m_waits.erase(at);
}

void AwaitedAnswers::onAnswer(const NetMsg& msg, int) {
    const uint32_t id = msg.id();
    for (auto it = m_waits.begin(); it != m_waits.end(); ++it) {
        if (it->answer != id) continue;
        erase(it);
        return;
    }
}

void AwaitedAnswers::ended(const Wait* wait) {
    auto it = m_waits.begin();
    while (it != m_waits.end() && &*it != wait) ++it;
    if (it == m_waits.end()) return;
    const uint32_t answer = it->answer;
    const char* what = it->what;
    Notice unanswered = std::move(it->unanswered);
    // The watch calls this from its own handler: it is disarmed, and kept until that returns.
    m_retired = std::move(it->watch);
    erase(it);
    if (!SimpleNetSession::instance()->isConnected()) {
        CCLog("%s: the session went down while it waited; the lost connection tells it", what);
    } else if (unanswered) {
        unanswered();
        if (m_resync) m_resync(what);
    } else {
        AnswerWatch::loseSilentSession(what);
    }
    GameEventBus::instance()->post(AnswerLostEvent(answer));
}
