/*
 * Fills the server's table rules with callbacks that look up a row of the game's tables and copy
 * the needed fields into the server's own structs. They capture nothing and fetch the singletons
 * on each call, so the tables must be loaded before a rule is asked, not before the rules are
 * made. Most lookups that find no row give an empty optional, which callers must check.
 */
#include "tools/loopback/LoopbackGameTables.h"

#include "game/data/AchievementData.h"
#include "game/data/Cost.h"
#include "game/data/EnterPrizeData.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/InstanceData.h"
#include "game/data/InstanceManager.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StoreData.h"

namespace {

constexpr int32_t kAchievementSteps = 3;
// The store's card kind of a ground skin.
constexpr int32_t kGroundSkinCard = 5;

}  // namespace

LoopbackTableRules loopbackGameTableRules() {
    LoopbackTableRules rules;
    rules.exchangePrice = [](int32_t type, int32_t amount) { return exchangePrice(type, amount); };
    rules.huntOpeningPrice = [] { return InstanceManager::kMeatHillOpenPrice; };
    // An unknown group gives an empty list, the same as a group without rewards.
    rules.groupAward = [](int32_t group) {
        std::vector<LoopbackGrant> grants;
        if (const InstanceGroupRow* row = InstanceData::instance()->findGroup(group))
            for (const GroupReward& reward : row->rewards)
                grants.push_back({static_cast<int32_t>(reward.type), reward.itemId, reward.amount});
        return grants;
    };
    // The item decides whether the step exists; the cost is looked up with the same star and is
    // read only once an item was found.
    rules.starStep = [](int32_t heroType, int32_t star) -> std::optional<LoopbackHeroStep> {
        const std::optional<HeroItemCount> item = HeroData::instance()->upStarItem(heroType, star);
        if (!item) return std::nullopt;
        return LoopbackHeroStep{HeroData::instance()->upStarCost(heroType, star), item->item_id,
                                item->num};
    };
    rules.beyondGodStep = [](int32_t heroType, int32_t quality) -> std::optional<LoopbackHeroStep> {
        const std::optional<HeroItemCount> item = HeroManager::heroLevelCost(heroType, quality);
        if (!item) return std::nullopt;
        return LoopbackHeroStep{HeroManager::heroLevelValue(heroType, quality), item->item_id,
                                item->num};
    };
    rules.promotion = [](int32_t heroType, int32_t quality) -> std::optional<LoopbackHeroStep> {
        const std::optional<HeroItemCount> item =
            HeroData::instance()->eliteUpItem(heroType, quality);
        if (!item) return std::nullopt;
        return LoopbackHeroStep{HeroData::instance()->eliteUpCost(heroType, quality), item->item_id,
                                item->num};
    };
    rules.yellowPoint = [](int32_t heroType, int32_t attribute, int32_t points,
                           bool diamonds) -> std::optional<LoopbackYellowPoint> {
        // The level row is that of the point being bought, while the item goes by the points
        // already held: with 4 points, row 5 and the item at 4.
        const HeroYellowLevel* level =
            HeroData::instance()->findLevelCost(points + 1, attribute == 0);
        if (level == nullptr) return std::nullopt;
        const HeroItemCount item = HeroManager::yellowPointItemAt(heroType, points);
        // The flag chooses between the row's two cost pairs; the item and its count are the same
        // for both.
        return diamonds
                   ? LoopbackYellowPoint{level->cost_type2, level->cost2, item.item_id, item.num}
                   : LoopbackYellowPoint{level->cost_type1, level->cost1, item.item_id, item.num};
    };
    rules.achievementStep = [](uint32_t id,
                               int32_t step) -> std::optional<LoopbackAchievementStep> {
        const AchievementInfo* info = AchievementData::instance()->find(static_cast<int32_t>(id));
        // Steps count from 1 and the row's array from 0: step 3 reads steps[2], and 0 or 4 is
        // refused before the index is made.
        if (info == nullptr || step < 1 || step > kAchievementSteps) return std::nullopt;
        const AchievementStep& row = info->steps[static_cast<size_t>(step - 1)];
        LoopbackAchievementStep found;
        found.target = row.param;
        // The size of the server's own reward array sets how many are copied, so the table's step
        // must hold at least as many. The id stays 0.
        for (size_t k = 0; k < found.rewards.size(); ++k)
            found.rewards[k] = {row.rewards[k].reward_type, 0, row.rewards[k].reward};
        return found;
    };
    rules.awardDay = [](int32_t day) -> std::optional<LoopbackGrant> {
        const EnterPrizeDay* row = EnterPrizeData::instance()->day(day);
        if (row == nullptr) return std::nullopt;
        return LoopbackGrant{row->reward_type_1, row->reward_type_id_1, row->reward_type_num_1};
    };
    rules.goodsPrice = [](int32_t goods) -> std::optional<LoopbackGrant> {
        const Cost price = Cost::ofGoods(goods);
        // Goods without a price give no grant, so a caller can tell them from goods that cost an
        // amount of 0.
        if (price.resource == Cost::kNone) return std::nullopt;
        return LoopbackGrant{price.resource, 0, price.amount};
    };
    rules.landPrice = [](int32_t goods) -> std::optional<LoopbackGrant> {
        const ShopGoods* row = StoreData::instance()->find(static_cast<uint32_t>(goods));
        // Goods of another card kind are refused even though they have a row, so no other card can
        // be priced as land.
        if (row == nullptr || row->btn_type != kGroundSkinCard) return std::nullopt;
        const Cost price = Cost::ofGoods(goods);
        return LoopbackGrant{price.resource, 0, price.amount};
    };
    rules.chainGoods = [](int32_t goods) -> std::optional<LoopbackChainGoods> {
        const ShopGoods* row = StoreData::instance()->find(static_cast<uint32_t>(goods));
        if (row == nullptr) return std::nullopt;
        // Both prices are worked out, with Cost's flag off and on, and the choice between them is
        // left to the caller.
        const Cost price = Cost::ofChainGoods(goods, false);
        const Cost held = Cost::ofChainGoods(goods, true);
        return LoopbackChainGoods{row->type_ex,
                                  row->param,
                                  row->replace_item,
                                  {price.resource, 0, price.amount},
                                  {held.resource, 0, held.amount}};
    };
    rules.dailyMeat = [](int32_t goods) -> std::optional<LoopbackDailyMeat> {
        const ShopGoods* row = StoreData::instance()->find(static_cast<uint32_t>(goods));
        if (row == nullptr) return std::nullopt;
        const Cost price = Cost::ofGoods(goods);
        // The amount comes from the row's first parameter, the price from Cost, as for other
        // goods.
        return LoopbackDailyMeat{row->param[0], {price.resource, 0, price.amount}};
    };
    // Answers for any goods with a row, not packs alone, so the amount may be 0 or less;
    // creditOrder adds the item only when it is above 0.
    rules.promotionPack = [](int32_t goods) -> std::optional<LoopbackGrant> {
        const ShopGoods* row = StoreData::instance()->find(static_cast<uint32_t>(goods));
        if (row == nullptr) return std::nullopt;
        return LoopbackGrant{0, row->param[0], row->param[1]};
    };
    return rules;
}
