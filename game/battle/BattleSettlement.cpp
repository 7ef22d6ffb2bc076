/*
 * Follows one attack's end from sending to its outcome, with PlayerState::settled as the mark of
 * success and m_lost as a latch for failure.
 */
#include "game/battle/BattleSettlement.h"

#include "game/data/AwaitedAnswers.h"
#include "game/data/CombatRequests.h"
#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/hashName.h"

BattleSettlement::BattleSettlement() {
    GameEventBus::instance()->subscribe(AnswerLostEvent::kId, this,
                                        &BattleSettlement::onAnswerLost);
}

BattleSettlement::~BattleSettlement() {
    // The bus was given this object's address, so the subscription has to end with the object.
    GameEventBus::instance()->unsubscribe(AnswerLostEvent::kId, this,
                                          &BattleSettlement::onAnswerLost);
}

void BattleSettlement::sendEnd(int32_t tick, uint32_t checksum) {
    m_asked = CombatRequests::sendEnd(tick, checksum);
    if (!m_asked) loseSettlement();
}

bool BattleSettlement::lost() const {
    return m_lost || (m_asked && !settled() && !CombatRequests::settlementAwaited());
}

bool BattleSettlement::settled() const {
    return PlayerState::instance()->settled != 0;
}

void BattleSettlement::onAnswerLost(const GameEvent& event) {
    // The event is posted for other requests too, so the answer's hash is compared first.
    if (static_cast<const AnswerLostEvent&>(event).answer == hashName(CombatRequests::kSettlement))
        loseSettlement();
}

void BattleSettlement::loseSettlement() {
    // A settlement that has arrived wins over a late loss, and the latch keeps a second loss from
    // asking for another resynchronisation.
    if (m_lost || settled()) return;
    m_lost = true;
    PlayerState::instance()->requestResync("the battle's settlement did not come");
}
