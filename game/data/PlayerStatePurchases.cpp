// The checks in front of a new building's creation request, and the erasing of an ornament
// that was sold before it stood.
#include <algorithm>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "game/data/BuildingData.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StoreData.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEvents.h"

namespace {

// What extra workshops cost: the first, the second, and any further one (which no player can
// pay: two bought workshops are the most).
constexpr int32_t kWorkshopPrices[] = {2000, 4888, 100000000};
// Store goods whose own price replaces the first level's cost.
constexpr int32_t kFirstGoodsPricedByRow = 10006;
constexpr int32_t kLastGoodsPricedByRow = 10018;

}  // namespace

int32_t PlayerState::workshopPrice() const {
    const uint32_t bought = m_record.u32At(PlayerRecord::kWorkshopsBought);
    return kWorkshopPrices[std::min<uint32_t>(bought, 2)];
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
    const BuildingLevelInfo* first = BuildingData::instance()->findLevel(kind, 1);
    if (first == nullptr) return;
    const ShopGoods* row = StoreData::instance()->find(static_cast<uint32_t>(goods));
    if (row == nullptr) CC_TRAP("a building was bought with goods the store does not hold");

    int32_t price = kind == kWorkshop ? workshopPrice() : first->consume;
    if (goods >= kFirstGoodsPricedByRow && goods <= kLastGoodsPricedByRow) price = row->cost;
    int32_t type = first->upgrade_money_type;
    if (isOrnament(kind)) {
        type = row->cost_type;
        price = row->cost;
        // The goods' second parameter is the lobby level the ornament needs.
        if (lobbyLevel() < row->param[1]) return;
    } else if (reachedBuildingLimit(static_cast<int16_t>(kind))) {
        return;
    }

    ResourceMgr* resources = ResourceMgr::instance();
    if (resources->isEnough(type, price, type == ResourceMgr::kDiamonds)) {
        createBuilding(id, goods, kind, cell, appearance);
        return;
    }
    int32_t shortfall = 0, diamonds = 0;
    if (!resources->exchangeCost(type, price, shortfall, diamonds)) return;
    ExchangeWaiter::instance()->open(DoCreateBuildingEvent(id, goods, kind, cell, appearance),
                                     ExchangeRequest{"notice", type, diamonds, shortfall});
}

bool PlayerState::eraseOrnamentRecord(int32_t id) {
    const s_building_info* record = findBuilding(static_cast<uint32_t>(id));
    if (record == nullptr || !isOrnament(record->kind) || record->upgrading()) return false;
    m_buildings.erase(record->id);
    return true;
}
