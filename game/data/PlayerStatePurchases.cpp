// The checks in front of a new building's creation request, and the erasing of an ornament
// that was sold before it stood.
#include <algorithm>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "game/data/BuildingData.h"
#include "game/data/Cost.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StoreData.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEvents.h"

int32_t PlayerState::workshopPrice() const {
    return Cost::workshopPrice(m_record.u32At(PlayerRecord::kWorkshopsBought));
}

bool PlayerState::reachedBuildingLimit(int16_t kind) const {
    // Without a lobby the limit is 0: nothing but a lobby's own row could allow a building.
    return countOfKind(kind) >= allowedCount(kind);
}

void PlayerState::createBuilding(int32_t goods, int32_t kind, int32_t cell, int32_t appearance) {
    const int32_t id = nextBuildingId();
    if (id == -1) {
        CCLog("PlayerState: no building id is free; the purchase is dropped");
        return;
    }
    if (BuildingData::instance()->findLevel(kind, 1) == nullptr) return;
    const ShopGoods* row = StoreData::instance()->find(static_cast<uint32_t>(goods));
    if (row == nullptr) CC_TRAP("a building was bought with goods the store does not hold");

    if (isOrnament(kind)) {
        // The goods' second parameter is the lobby level the ornament needs.
        if (lobbyLevel() < row->param[1]) return;
    } else if (reachedBuildingLimit(static_cast<int16_t>(kind))) {
        return;
    }

    const Cost cost = Cost::ofPurchase(goods, kind);
    ResourceMgr* resources = ResourceMgr::instance();
    if (resources->isEnough(cost.resource, cost.amount, cost.resource == ResourceMgr::kDiamonds)) {
        createBuilding(id, goods, kind, cell, appearance);
        return;
    }
    int32_t shortfall = 0, diamonds = 0;
    if (!resources->exchangeCost(cost.resource, cost.amount, shortfall, diamonds)) return;
    ExchangeWaiter::instance()->open(DoCreateBuildingEvent(id, goods, kind, cell, appearance),
                                     ExchangeRequest{"notice", cost.resource, diamonds, shortfall});
}

bool PlayerState::eraseOrnamentRecord(int32_t id) {
    const s_building_info* record = findBuilding(static_cast<uint32_t>(id));
    if (record == nullptr || !isOrnament(record->kind) || record->upgrading()) return false;
    m_buildings.erase(record->id);
    return true;
}
