// The compose of an item: the recipe's check, its payment and its request.
#include "engine/core/CCCommon.h"
#include "game/data/HeroEvents.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StringTable.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetWriter.h"

namespace {

constexpr uint32_t kComposeBytes = 12;
constexpr int32_t kNoStuff = -1;
constexpr int32_t kNoTarget = -1;
constexpr int32_t kItemManagerComposeWarning = 0;

void postShortNotice() {
    GameEventBus::instance()->post(NoticeTextEvent(
        StringTable::shared().get("item_soul_not_enough"), kItemManagerComposeWarning));
}

}  // namespace

bool ItemManager::canCompose(int32_t itemId) const {
    const BagEntry* entry = findItem(itemId);
    const ItemInfo* row = entry && entry->info ? entry->info : ItemData::instance()->find(itemId);
    if (row == nullptr || row->compose == kNoTarget) return false;
    if (itemCount(itemId) < row->num) return false;
    return row->stuff_id == kNoStuff || itemCount(row->stuff_id) >= row->stuff_num;
}

int32_t ItemManager::compose(int32_t itemId) {
    const BagEntry* entry = findItem(itemId);
    if (entry == nullptr || entry->info == nullptr) return 0;
    // A copy: the entry goes from the bag when its count is taken below.
    const ItemInfo row = *entry->info;
    if (row.compose == kNoTarget) return 0;
    if (!canCompose(itemId)) {
        postShortNotice();
        return 0;
    }
    ResourceMgr* resources = ResourceMgr::instance();
    if (resources->meat() < row.cost) {
        int32_t shortfall = 0, price = 0;
        // Either way the compose is the exchange's now, and its popup closes: parked behind the
        // box, or refused by the resource manager's storage notice (the storages cannot hold
        // the cost), which is all the player is told.
        if (resources->exchangeCost(ResourceMgr::kMeat, row.cost, shortfall, price))
            ExchangeWaiter::instance()->open(
                DoComposeItemAfterExchange(itemId),
                ExchangeRequest{"notice", ResourceMgr::kMeat, price, shortfall});
        return 1;
    }
    ResourceChanges changes;
    if (!resources->spend(ResourceMgr::kMeat, row.cost, changes)) {
        CCLog("ItemManager: the meat of item %d's compose could not be paid; not composed", itemId);
        return 0;
    }
    addItem(row.compose, 1);
    if (row.stuff_id != kNoStuff && findItem(row.stuff_id) != nullptr)
        removeItem(row.stuff_id, row.stuff_num);
    removeItem(itemId, row.num);
    GameEventBus::instance()->post(ItemsChangedEvent());
    NetWriter request("NET_SIC_item_compose", kComposeBytes);
    request.u32At(8, static_cast<uint32_t>(itemId));
    PlayerState::instance()->send(request);
    return 1;
}
