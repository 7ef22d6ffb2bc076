/*
 * Changes an ornament's variant in the player state first, then tells the server, then posts the
 * event. Listeners that look the building up therefore find the new variant already in place.
 */
#include "game/data/changeOrnamentFlag.h"

#include "engine/core/CCCommon.h"
#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/VillageEvents.h"

namespace {
// The header, the variant and the building id.
constexpr uint32_t kChangeFlagBytes = 14;
// The variant fills bytes 8 and 9, so the building id starts at 10 and ends with the request's 14
// bytes.
constexpr size_t kVariantOffset = 8;
constexpr size_t kBuildingOffset = 10;
}  // namespace

bool changeOrnamentFlag(int32_t buildingId, int32_t variant) {
    PlayerState* state = PlayerState::instance();
    s_building_info* building = state->findBuilding(static_cast<uint32_t>(buildingId));
    if (!building) {
        CCLog("changeOrnamentFlag: no building %d to change", buildingId);
        return false;
    }
    if (building->variant == variant) return false;
    building->variant = static_cast<int16_t>(variant);
    NetWriter request("NET_SIC_change_ornament_flag", kChangeFlagBytes);
    request.u16At(kVariantOffset, static_cast<uint16_t>(variant));
    request.i32At(kBuildingOffset, buildingId);
    // The result is not used: the new variant stays and the event is posted whether or not the
    // request went out.
    state->send(request);
    GameEventBus::instance()->post(OrnamentFlagChangedEvent(buildingId, variant));
    return true;
}
