#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// A grant or a price of the game's tables: what kind (a reward or resource type), of which item
// or hero where the kind names one, how many.
struct LoopbackGrant {
    int32_t type = 0;
    int32_t id = 0;
    int32_t amount = 0;
};

// A hero's star step, beyond-god step or promotion: the meat it costs and the bag item it takes
// (item -1 or count 0: none).
struct LoopbackHeroStep {
    int32_t meat = 0;
    int32_t item = -1;
    int32_t count = 0;
};

// A hero's next yellow point: the price of the option paid (resource 0 gold, 1 wood, 2 meat,
// 3 diamonds) and the bag item it takes.
struct LoopbackYellowPoint {
    int32_t resource = 0;
    int32_t amount = 0;
    int32_t item = 0;
    int32_t count = 0;
};

// An achievement's step: the progress it needs and its two rewards (type 0 experience,
// 1 diamonds, 2 wood, 3 meat).
struct LoopbackAchievementStep {
    int32_t target = 0;
    std::array<LoopbackGrant, 2> rewards{};
};

// A goods of the store's beginners' chain: what it gives (the store's "type_ex":
// 2 nothing, 3 meat, 4 a hero, 5 an item), its nine params, the item that stands in for a
// hero already held, and its price (type 3 diamonds) as the game's one rule prices it, with the
// hero not held and held.
struct LoopbackChainGoods {
    int32_t gives = 0;
    std::array<int32_t, 9> param{};
    int32_t replaceItem = 0;
    LoopbackGrant price;
    LoopbackGrant heldHeroPrice;
};

// The store's daily meat: the meat it gives and its price (type 3 diamonds) as its card shows it.
struct LoopbackDailyMeat {
    int32_t meat = 0;
    LoopbackGrant price;
};

// What the game's tables tell the loopback game server of the charges and grants it makes, given
// to it by its owner. Without them the server takes and grants nothing for these requests (a
// hero's step or yellow point is kept unpaid, a claim moves the achievement on). Each answers
// nullopt for a row the tables lack.
//   starStep: the step of a hero type from a star level;
//   beyondGodStep: the beyond-god step of a hero type from a quality;
//   promotion: the promotion of a hero type at a quality;
//   yellowPoint: the next yellow point of a hero type in an attribute (0 damage, 1 hit points)
//     of which it holds points, paid with the normal option or the diamond one;
//   achievementStep: step 1 to 3 of an achievement;
//   awardDay: the seven-day award's day 1 to 7 (type 2 an item id in a count, 1 the award hero);
//   goodsPrice: a store goods' price (type 0 gold, 1 wood, 2 meat, 3 diamonds);
//   landPrice: a ground skin's price (types as goodsPrice); nullopt for a goods that is none;
//   chainGoods: a goods of the beginners' chain;
//   dailyMeat: the store's daily meat goods;
//   promotionPack: the bag item (id) and count (amount) a paid promotion pack delivers;
//   exchangePrice: the diamonds the shortage box takes for an amount of gold (0), wood (1) or
//     meat (2); negative for another type;
//   huntOpeningPrice: the diamonds the meat hill hunt's paid opening takes;
//   groupAward: what a chapter's award gives (type 0 gold, 1 wood, 2 meat, 3 diamonds, 4 an item
//     by its id), empty for a chapter the tables lack.
struct LoopbackTableRules {
    std::function<std::optional<LoopbackHeroStep>(int32_t heroType, int32_t star)> starStep;
    std::function<std::optional<LoopbackHeroStep>(int32_t heroType, int32_t quality)> beyondGodStep;
    std::function<std::optional<LoopbackHeroStep>(int32_t heroType, int32_t quality)> promotion;
    std::function<std::optional<LoopbackYellowPoint>(int32_t heroType, int32_t attribute,
                                                     int32_t points, bool diamonds)>
        yellowPoint;
    std::function<std::optional<LoopbackAchievementStep>(uint32_t achievement, int32_t step)>
        achievementStep;
    std::function<std::optional<LoopbackGrant>(int32_t day)> awardDay;
    std::function<std::optional<LoopbackGrant>(int32_t goods)> goodsPrice;
    std::function<std::optional<LoopbackGrant>(int32_t goods)> landPrice;
    std::function<std::optional<LoopbackChainGoods>(int32_t goods)> chainGoods;
    std::function<std::optional<LoopbackDailyMeat>(int32_t goods)> dailyMeat;
    std::function<std::optional<LoopbackGrant>(int32_t goods)> promotionPack;
    std::function<int32_t(int32_t type, int32_t amount)> exchangePrice;
    std::function<int32_t()> huntOpeningPrice;
    std::function<std::vector<LoopbackGrant>(int32_t group)> groupAward;
};
