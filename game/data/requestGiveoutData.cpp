#include "game/data/requestGiveoutData.h"

#include "engine/core/CCCommon.h"
#include "game/data/PlayerState.h"
#include "game/foundation/NetMsgHeader.h"
#include "game/foundation/NetWriter.h"

bool requestGiveoutData() {
    // The header alone; while disconnected the lost-connection notice leads to a new login,
    // which asks again on entering the village.
    if (!PlayerState::connected()) {
        CCLog("requestGiveoutData: the give-out data cannot be asked for while disconnected");
        return false;
    }
    return PlayerState::instance()->send(
        NetWriter("NET_SIC_get_giveout_data", NetMsgHeader::kBytes));
}
