#include "game/battle/BattleSettlement.h"

#include "engine/core/CCCommon.h"
#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"

namespace {

constexpr uint32_t kEndBytes = 28;

}  // namespace

BattleSettlement::BattleSettlement() : m_watch("battle settlement", [this] { loseSettlement(); }) {
    GameEventBus::instance()->subscribe(CombatSettledEvent::kId, this,
                                        &BattleSettlement::onCombatSettled);
}

BattleSettlement::~BattleSettlement() {
    GameEventBus::instance()->unsubscribe(CombatSettledEvent::kId, this,
                                          &BattleSettlement::onCombatSettled);
}

void BattleSettlement::sendEnd(int32_t tick, uint32_t checksum) {
    NetWriter end("NET_SIC_return_local_map", kEndBytes);
    end.i32At(8, tick);
    end.u32At(24, checksum);
    if (PlayerState::instance()->send(end))
        m_watch.arm();
    else
        loseSettlement();
}

bool BattleSettlement::settled() const {
    return PlayerState::instance()->settled != 0;
}

void BattleSettlement::onCombatSettled(const GameEvent&) {
    m_watch.disarm();
}

void BattleSettlement::loseSettlement() {
    if (m_lost || settled()) return;
    m_lost = true;
    PlayerState* state = PlayerState::instance();
    state->requestResync("the battle's settlement did not come");
    if (!SimpleNetSession::instance()->client().isConnected() || state->dataErrorShown) return;
    CCLog("BattleSettlement: the player is told that the village must be synchronised");
    state->dataErrorShown = 1;
    GameEventBus::instance()->post(DataErrorEvent());
}
