/*
 * Sends the purchase of a land and, without waiting for a reply, updates the player state to
 * match.
 */
#include "game/data/buyLand.h"

#include "engine/core/CCCommon.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"
#include "game/foundation/NetMsgHeader.h"
#include "game/foundation/NetWriter.h"

namespace {
// The header and the goods id.
constexpr uint32_t kBuyLandBytes = 12;
}  // namespace

bool buyLand(int32_t goodsId) {
    NetWriter request("NET_SIC_buy_land", kBuyLandBytes);
    request.i32At(NetMsgHeader::kBytes, goodsId);
    PlayerState* state = PlayerState::instance();
    if (!state->send(request)) {
        CCLog("buyLand: the land %d cannot be bought while disconnected", goodsId);
        return false;
    }
    // These two change together and only after the send succeeded. canBuyGoods measures the land's
    // remaining duration from this purchase time.
    state->setLandGoodsId(goodsId);
    state->setLandBoughtAt(ServerClock::instance()->now());
    return true;
}
