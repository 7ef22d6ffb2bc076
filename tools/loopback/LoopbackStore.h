#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "game/foundation/tagDWORDTime.h"
#include "tools/loopback/LoopbackPlayerFile.h"

class NetWriter;

// The store's side of the loopback game server: the goods of the beginners' chain the player
// bought last (NET_SIC_shop_change: +8 the goods id; a shorter request is dropped) and his
// recharge totals, which a paid pack raises (the player file's "pack" lines; a month card's
// days start with the first); the promotion packs delivered; today's day and month card
// claims (NET_SIC_get_day_card 60 diamonds, NET_SIC_get_month_card 100 and a day of the card)
// and meat (NET_SIC_buy_meat, once a day); the shield bought last (NET_SIC_buy_protect of a
// "shield" line: its protection from now and its cooldown); the land in use and when it was
// bought (keepLand). All are served in the player record. It counts the goods it sold (a chain
// goods, the daily meat, a shield, a land, a paid pack or promotion), which the goods
// achievement counts. Not thread-safe: the world guards it.
class LoopbackStore {
public:
    static constexpr size_t kRechargeBytes = 20;

    using Bytes = std::vector<uint8_t>;
    static constexpr size_t kShopChangeBytes = 12;
    // Where the player record keeps the chain's goods and the recharged diamonds and money.
    static constexpr size_t kRecordShopId = 147;
    static constexpr size_t kRecordRechargedDiamonds = 151;
    static constexpr size_t kRecordRechargedMoney = 155;
    static constexpr size_t kRecordMonthCardDays = 171;  // i16
    static constexpr size_t kRecordPromotions = 209;
    static constexpr size_t kRecordShieldBoughtAt = 96;
    static constexpr size_t kRecordShieldCooldown = 100;
    static constexpr size_t kRecordProtectStart = 104;
    static constexpr size_t kRecordProtectSeconds = 108;
    static constexpr size_t kRecordDayCardTaken = 365;
    static constexpr size_t kRecordMonthCardTaken = 366;
    static constexpr size_t kRecordMeatBought = 367;
    // The land in use (its store goods, 0 the plain map) and the packed time it was bought.
    static constexpr size_t kRecordLand = 349;
    static constexpr size_t kRecordLandBoughtAt = 353;
    static constexpr int32_t kDayCardDiamonds = 60;
    static constexpr int32_t kMonthCardDiamonds = 100;
    static constexpr int32_t kFirstPromotion = 12003;
    // The goods of the beginners' chain.
    static constexpr int32_t kFirstChainGoods = 10006;
    static constexpr int32_t kLastChainGoods = 10022;

    explicit LoopbackStore(const LoopbackPlayerFile& player = LoopbackPlayerFile())
        : m_packs(player.packs),
          m_promotions(player.promotions.begin(), player.promotions.end()),
          m_shields(player.shields) {}

    // A paid pack's purchase: the totals rise by it, with its NET_SIS_recharge (+8 the
    // diamonds, +12 the money, +16 and +18 the first-recharge fields, left 0), and the diamonds
    // it gives are returned: twice the pack's on the player's first recharge (none recharged
    // yet) of a pack that is not a month card, as the store's first-purchase notice promises;
    // none for goods that are not a pack.
    std::optional<int32_t> recharge(int32_t goods, Bytes& message);
    // A paid promotion pack: marked bought and told with NET_SIS_rmb_buy_shop (+8 the goods);
    // false for goods that are not one.
    bool deliver(int32_t goods, Bytes& message);
    // True when the request was the store's; diamonds is what it gives (0 none).
    bool handle(uint32_t id, const Bytes& request, const tagDWORDTime& now, int32_t& diamonds);
    // A goods of the chain that the game buys without a shop change (the beginners' workshop,
    // whose building the game places): kept and counted as a shop change keeps it. Goods
    // outside the chain change nothing.
    void keepChainGoods(int32_t goods);
    // A land bought (NET_SIC_buy_land, its price taken by the world): the land in use from now.
    void keepLand(int32_t goods, const tagDWORDTime& now);
    // Writes the chain's goods and the totals into the player record that starts at offset.
    void writeRecord(NetWriter& data, size_t recordOffset) const;

    int32_t shopId() const { return m_shopId; }
    bool dayCardTaken() const { return m_dayCardTaken != 0; }
    bool meatBought() const { return m_meatBought != 0; }
    int32_t land() const { return m_land; }
    // How many goods the store sold.
    int32_t goodsSold() const { return m_goodsSold; }

private:
    void sellChainGoods(int32_t goods);

    std::map<int32_t, LoopbackPlayerFile::Pack> m_packs;
    std::set<int32_t> m_promotions;
    std::map<int32_t, LoopbackPlayerFile::Shield> m_shields;
    int32_t m_shopId = -1;  // none bought yet
    int32_t m_rechargedDiamonds = 0;
    int32_t m_rechargedMoney = 0;
    int16_t m_monthCardDays = 0;
    uint32_t m_promotionsBought = 0;
    uint8_t m_dayCardTaken = 0;
    uint8_t m_monthCardTaken = 0;
    uint8_t m_meatBought = 0;
    int32_t m_goodsSold = 0;
    tagDWORDTime m_shieldBoughtAt;
    int32_t m_shieldCooldown = 0;
    tagDWORDTime m_protectStart;
    int32_t m_protectSeconds = 0;
    int32_t m_land = 0;
    tagDWORDTime m_landBoughtAt;
};
