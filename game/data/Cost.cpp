
#include <algorithm>

#include "game/data/BuildingData.h"
#include "game/data/Cost.h"
#include "game/data/ItemData.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/SoldierData.h"
#include "game/data/StoreData.h"
#include "game/data/UpgradeSoldierData.h"

namespace {

// What extra workshops cost: the first, the second, and any further one (which no player can
// pay: two bought workshops are the most).
constexpr int32_t kWorkshopPrices[] = {2000, 4888, 100000000};
// The beginners' workshop: goods of this button kind that build a workshop cost nothing (the
// recharge that unlocked it paid for it).
constexpr int32_t kFreeWorkshopButton = 0;
// The beginners' chain of goods, its goods that gives a hero and the one that gives a workshop.
constexpr int16_t kShopChangeType = 8;
constexpr int32_t kShopChangeHero = 4;
constexpr int32_t kShopChangeWorkshop = 11;
// A hero's souls: its relation group's item of this colour and item type.
constexpr int32_t kSoulColour = 3;
constexpr int32_t kSoulItemType = 2;
// Where the souls a hero costs stand in its goods row ("param5").
constexpr size_t kSoulsParam = 4;

}  // namespace

Cost Cost::ofUpgrade(int32_t kind, int32_t level) {
    const BuildingLevelInfo* next = BuildingData::instance()->findLevel(kind, level + 1);
    if (next == nullptr) return {};
    return {next->upgrade_money_type, next->consume};
}

int32_t Cost::workshopPrice(uint32_t workshopsBought) {
    return kWorkshopPrices[std::min<uint32_t>(workshopsBought, std::size(kWorkshopPrices) - 1)];
}

Cost Cost::ofConstruction(int32_t goods, int32_t kind, uint32_t workshopsBought) {
    const ShopGoods* row = StoreData::instance()->find(static_cast<uint32_t>(goods));
    if (PlayerState::isOrnament(kind)) {
        if (row == nullptr) return {};
        return {row->cost_type, row->cost};
    }
    Cost cost = ofUpgrade(kind, 0);
    if (cost.resource == kNone || kind != PlayerState::kWorkshop) return cost;
    const bool free = row != nullptr && row->btn_type == kFreeWorkshopButton &&
                      row->type_ex == PlayerState::kWorkshop;
    cost.amount = free ? 0 : workshopPrice(workshopsBought);
    return cost;
}

Cost Cost::ofPurchase(int32_t goods, int32_t kind) {
    return ofConstruction(goods, kind,
                          PlayerState::instance()->record().u32At(PlayerRecord::kWorkshopsBought));
}

Cost Cost::ofSoldier(int32_t type, int32_t level) {
    return {ResourceMgr::kGold, SoldierData::instance()->levelCost(type, level)};
}

Cost Cost::ofResearch(int32_t type, int32_t level) {
    const UpgradeSoldierType* row = UpgradeSoldierData::instance()->find(type);
    if (row == nullptr || !row->reaches(level + 1)) return {};
    return {ResourceMgr::kGold, UpgradeSoldierData::instance()->levelCost(type, level + 1)};
}

Cost Cost::ofChainGoods(int32_t goods, bool heroHeld) {
    const ShopGoods* row = StoreData::instance()->find(static_cast<uint32_t>(goods));
    if (row == nullptr || row->type != kShopChangeType) return {};
    if (row->type_ex == kShopChangeWorkshop)
        return ofConstruction(goods, PlayerState::kWorkshop, 0);
    if (row->type_ex == kShopChangeHero && heroHeld) return {row->cost_type, 0};
    return {row->cost_type, row->cost};
}

Cost Cost::ofGoods(int32_t goods) {
    const ShopGoods* row = StoreData::instance()->find(static_cast<uint32_t>(goods));
    if (row == nullptr) return {};
    return {row->cost_type, row->cost};
}

Cost Cost::ofHero(int32_t goods, int32_t heroType) {
    const StoreData* store = StoreData::instance();
    const ShopGoods* row = store->find(static_cast<uint32_t>(goods));
    if (row != nullptr && row->type == kShopChangeType)
        return row->type_ex == kShopChangeHero ? ofChainGoods(goods, false)
                                               : Cost{ResourceMgr::kMeat, 0};
    const ShopGoods* entry = store->heroGoods(heroType);
    if (entry == nullptr) return {};
    if (entry->cost_type == kSouls)
        return {kSouls, entry->param[kSoulsParam],
                ItemData::instance()->relatedItem(heroType, kSoulColour, kSoulItemType)};
    return {ResourceMgr::kMeat, entry->cost};
}
