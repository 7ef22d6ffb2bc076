#pragma once
#include <cstdint>

#include "game/foundation/tagDWORDTime.h"

// The attack's messages to the game server, written here so that the attack screen names none:
// the heartbeats, the deployments, the give-up and the replay's save go out through
// PlayerState::send (nobody waits on them); the end goes through PlayerState::ask, for the
// battle's settlement, which PlayerState applies only while that wait runs. Main thread only.
class CombatRequests {
public:
    // The answer to the end, which settles the battle.
    static constexpr const char* kSettlement = "NET_SIS_combat_settle_accounts_end";

    // NET_SIC_combat_hearbeat: the fight's tick (a multiple of 30) and the world's checksum
    // before that tick runs.
    static bool sendHeartbeat(int32_t tick, uint32_t checksum);
    // NET_SIC_hero_combat and NET_SIC_privates_combat: a hero or soldier landed at a world
    // point at a tick.
    static bool sendHeroDeployment(int32_t heroType, int32_t x, int32_t y, int32_t tick);
    static bool sendSoldierDeployment(int32_t soldierType, int32_t x, int32_t y, int32_t tick);
    // NET_SIC_give_up_combat: the battle given up while preparing.
    static bool giveUp();
    // NET_SIC_return_local_map: the final tick and the world's checksum there; once it went out
    // the settlement is awaited. Left unanswered AnswerWatch::kTimeoutSeconds, the player is
    // told with the data-error notice (whose button resynchronises) and the village takes the
    // server's account. False, with no wait, when the end could not be sent.
    static bool sendEnd(int32_t tick, uint32_t checksum);
    // Whether a fight awaits its settlement.
    static bool settlementAwaited();
    // NET_SIC_save_attack_process with 1: the server keeps the replay of the battle of that
    // time.
    static bool saveReplay(tagDWORDTime battleTime);
};
