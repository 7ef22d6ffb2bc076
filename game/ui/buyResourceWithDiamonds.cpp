#include "game/ui/buyResourceWithDiamonds.h"

#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StoreRequests.h"

bool buyResourceWithDiamonds(ResourceMgr* resources, int32_t type, int32_t need) {
    const int32_t price = exchangePrice(type, need);
    if (price < 0) return false;
    if (!resources->isEnough(ResourceMgr::kDiamonds, price, true)) return false;
    int32_t stored = 0;
    ResourceChanges changes;
    resources->storeResource(type, need, stored, changes);
    // Storages that take nothing (none built, or all full) would turn the diamonds into nothing.
    if (stored <= 0 || changes.empty()) return false;

    // A request that cannot go leaves the client ahead of the server: the door asks for the
    // resynchronisation that puts them in step on the next connection.
    StoreRequests::buyResource(type, changes);
    PlayerState::instance()->spendDiamonds(exchangePrice(type, need));
    return true;
}
