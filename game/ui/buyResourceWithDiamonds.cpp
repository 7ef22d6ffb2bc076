#include "game/ui/buyResourceWithDiamonds.h"

#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/foundation/NetWriter.h"

namespace {
// NET_SIC_buy_resource: header, u32 resource type, then the storage pairs.
constexpr uint32_t kBuyResourceBytes = 12;
}  // namespace

bool buyResourceWithDiamonds(ResourceMgr* resources, int32_t type, int32_t need) {
    const int32_t price = exchangePrice(type, need);
    if (price < 0) return false;
    if (!resources->isEnough(ResourceMgr::kDiamonds, price, true)) return false;
    int32_t stored = 0;
    ResourceChanges changes;
    resources->storeResource(type, need, stored, changes);
    // Storages that take nothing (none built, or all full) would turn the diamonds into nothing.
    if (stored <= 0 || changes.empty()) return false;

    NetWriter request("NET_SIC_buy_resource",
                      kBuyResourceBytes + kChangePairBytes * static_cast<uint32_t>(changes.size()));
    request.u32At(8, static_cast<uint32_t>(type));
    writeChanges(request, kBuyResourceBytes, changes);
    // A request that cannot go leaves the client ahead of the server: send asks for the
    // resynchronisation that puts them in step on the next connection.
    PlayerState::instance()->send(request);
    PlayerState::instance()->spendDiamonds(exchangePrice(type, need));
    return true;
}
