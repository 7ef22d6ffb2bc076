/*
 * Packs each battle message into a fixed-size buffer and passes it to PlayerState. Fields start at
 * byte 8, and the size constants must cover the last field written. Most messages are sent without
 * waiting; sendEnd registers a wait under kSettlement, which settlementAwaited queries by the same
 * name, and settlementUnanswered is its callback when no answer comes.
 */
#include "game/data/CombatRequests.h"

#include "engine/core/CCCommon.h"
#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetWriter.h"

namespace {

constexpr uint32_t kHeartbeatBytes = 16;
constexpr uint32_t kHeroCombatBytes = 28;
constexpr uint32_t kSoldierCombatBytes = 24;
constexpr uint32_t kGiveUpBytes = 8;
constexpr uint32_t kEndBytes = 28;
constexpr uint32_t kSaveReplayBytes = 16;
constexpr uint32_t kSaveReplay = 1;

// The settlement that did not come: the village is out of step with its server, which the
// data-error notice says (its button resynchronises).
void settlementUnanswered() {
    PlayerState* state = PlayerState::instance();
    // The flag lives in the player state, so a notice already raised there is not raised a second
    // time.
    if (state->dataErrorShown) return;
    CCLog("CombatRequests: the player is told that the village must be synchronised");
    // Set before posting, so a listener that leads back here finds the notice already marked as
    // shown.
    state->dataErrorShown = 1;
    GameEventBus::instance()->post(DataErrorEvent());
}

}  // namespace

bool CombatRequests::sendHeartbeat(int32_t tick, uint32_t checksum) {
    NetWriter heartbeat("NET_SIC_combat_hearbeat", kHeartbeatBytes);
    heartbeat.i32At(8, tick);
    heartbeat.u32At(12, checksum);
    return PlayerState::instance()->send(heartbeat);
}

bool CombatRequests::sendHeroDeployment(int32_t heroType, int32_t x, int32_t y, int32_t tick) {
    NetWriter message("NET_SIC_hero_combat", kHeroCombatBytes);
    message.i32At(8, heroType);
    message.i32At(12, x);
    message.i32At(16, y);
    message.i32At(20, tick);
    // The hero message ends with a zero field the soldier message lacks, hence 28 bytes against
    // 24.
    message.i32At(24, 0);
    return PlayerState::instance()->send(message);
}

bool CombatRequests::sendSoldierDeployment(int32_t soldierType, int32_t x, int32_t y,
                                           int32_t tick) {
    NetWriter message("NET_SIC_privates_combat", kSoldierCombatBytes);
    message.i32At(8, soldierType);
    message.i32At(12, x);
    message.i32At(16, y);
    message.i32At(20, tick);
    return PlayerState::instance()->send(message);
}

bool CombatRequests::giveUp() {
    // Carries no fields, so its 8 bytes end where the other messages' fields begin.
    return PlayerState::instance()->send(NetWriter("NET_SIC_give_up_combat", kGiveUpBytes));
}

bool CombatRequests::sendEnd(int32_t tick, uint32_t checksum) {
    NetWriter end("NET_SIC_return_local_map", kEndBytes);
    end.i32At(8, tick);
    // The checksum takes the last four of the 28 bytes, apart from the tick at byte 8, unlike the
    // heartbeat, where it follows the tick directly.
    end.u32At(24, checksum);
    return PlayerState::instance()->ask(end, kSettlement, "battle settlement",
                                        &settlementUnanswered);
}

bool CombatRequests::settlementAwaited() {
    return PlayerState::instance()->awaiting(kSettlement);
}

bool CombatRequests::saveReplay(tagDWORDTime battleTime) {
    NetWriter request("NET_SIC_save_attack_process", kSaveReplayBytes);
    request.u32At(8, kSaveReplay);
    // The battle time in packed form is what identifies the battle to the server, so it must be
    // the time from that battle's record.
    request.u32At(12, battleTime.value());
    return PlayerState::instance()->send(request);
}
