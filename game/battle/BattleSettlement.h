#pragma once
#include <cstdint>

#include "game/foundation/GameEvent.h"

// The wait for the game server's settlement of an attack (NET_SIS_combat_settle_accounts_end,
// which sets PlayerState::settled and puts what the server granted into the storages). It
// starts when the attack's end goes out (CombatRequests::sendEnd, through the door of the
// requests the player waits on) and ends with the settlement; with an end that could not be
// sent, or a wait that the door ended without its answer (AnswerLostEvent: the time-out, or the
// game session gone), or an answer that did not fit its message, the settlement is lost. The
// storages then hold what they held before the attack, while the server may have settled it all the
// same, so a resynchronisation is asked for; a wait that ran out is told by the door with the
// data-error notice, whose button resynchronises at once (a session that went down leads to a new
// login through the lost-connection notice instead). Nothing of the battle's loot is ever put into
// the storages here: the village shows only what its server granted.
//
// Shared by the attack screen and the cloud transition of the way home, which outlives the
// screen and goes on once the wait is over. Main thread only.
class BattleSettlement {
public:
    BattleSettlement();
    ~BattleSettlement();
    BattleSettlement(const BattleSettlement&) = delete;
    BattleSettlement& operator=(const BattleSettlement&) = delete;

    // Sends the end (the final tick and the world's checksum there) and starts the wait; an end
    // that cannot be sent loses the settlement at once.
    void sendEnd(int32_t tick, uint32_t checksum);
    bool settled() const;
    // Lost: the end could not be sent, the door ended the wait unanswered, or the answer came
    // and was dropped as not fitting its message (the wait is over and nothing was settled).
    bool lost() const;
    // Whether the way home may go on: the battle is settled, or its settlement lost.
    bool over() const { return settled() || lost(); }

    void onAnswerLost(const GameEvent& event);

private:
    void loseSettlement();

    bool m_lost = false;
    bool m_asked = false;  // the end went out and its settlement was awaited
};
