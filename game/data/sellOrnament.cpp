/*
 * Builds a request with the building id right after the header and answers whether the player
 * state's send accepted it.
 */
#include "game/data/sellOrnament.h"

#include "game/data/PlayerState.h"
#include "game/foundation/NetMsgHeader.h"
#include "game/foundation/NetWriter.h"

namespace {
// The header and the building id.
constexpr uint32_t kSellOrnamentBytes = 12;
}  // namespace

bool sellOrnament(int32_t buildingId) {
    NetWriter request("NET_SIC_sell_ornament", kSellOrnamentBytes);
    request.i32At(NetMsgHeader::kBytes, buildingId);
    return PlayerState::instance()->send(request);
}
