/*
 * Waits for one named answer on behalf of a form. The constructor subscribes to the message and to
 * the lost-answer event, the destructor undoes both, and m_pending decides whether an arrival
 * counts.
 */
#include "game/data/AccountAnswer.h"

#include "game/data/AwaitedAnswers.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/hashName.h"

namespace {
// The result's 4 bytes run from 8 to 11, which makes kAnswerBytes 12.
constexpr size_t kAccountAnswerResultAt = 8;
}  // namespace

AccountAnswer::AccountAnswer(const char* answer, std::function<void(uint32_t)> answered)
    : m_answer(answer), m_answerId(hashName(answer)), m_answered(std::move(answered)) {
    NetDispatcher::instance()->subscribe(m_answer, this, &AccountAnswer::onAnswer,
                                         NetMsgSize::atLeast(kAnswerBytes));
    GameEventBus::instance()->subscribe(AnswerLostEvent::kId, this, &AccountAnswer::onLost);
}

AccountAnswer::~AccountAnswer() {
    NetDispatcher::instance()->unsubscribe(m_answer, this, &AccountAnswer::onAnswer);
    GameEventBus::instance()->unsubscribe(AnswerLostEvent::kId, this, &AccountAnswer::onLost);
}

void AccountAnswer::onAnswer(const NetMsg& msg, int) {
    if (!m_pending) return;
    // Cleared before the callback, so a callback that calls asked() again keeps its new wait.
    m_pending = false;
    uint32_t result = 0;
    NetReader(msg).u32At(kAccountAnswerResultAt, result);
    if (m_answered) m_answered(result);
}

void AccountAnswer::onLost(const GameEvent& event) {
    // The event is shared, so one about another answer leaves this wait alone.
    if (static_cast<const AnswerLostEvent&>(event).answer == m_answerId) m_pending = false;
}
