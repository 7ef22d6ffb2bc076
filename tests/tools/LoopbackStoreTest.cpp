// The loopback game server's store over a real socket: the chain goods of a shop change is
// served in the player record from then on; a short change changes nothing. A paid order of a
// pack is told with NET_SIS_recharge and the new diamond count, and served in the record. A land
// bought is the land in use of the record from then on, its diamonds taken and told.
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tests/tools/LoopbackClientTest.h"
#include "tools/loopback/LoopbackStore.h"
#include "tools/loopback/LoopbackTableRules.h"

namespace {

class LoopbackStoreTest : public LoopbackClientTest {
protected:
    // 2013-05-04 10:20:30, packed.
    static constexpr uint32_t kServerTime =
        (13u << 26) | (5u << 22) | (4u << 17) | (10u << 12) | (20u << 6) | 30u;

    LoopbackStoreTest() : LoopbackClientTest(player()) {}
    static LoopbackPlayerFile player() {
        LoopbackPlayerFile player;
        player.diamonds = 50;
        player.packs[10002] = {300, 30};
        player.packs[12001] = {300, 25, 30};
        player.promotions = {12009};
        player.shields[50001] = {3600, 86400};
        player.goodsKinds[LoopbackStore::kFirstChainGoods] = 11;  // the beginners' workshop
        player.goodsKinds[20008] = 8;
        player.serverTime = kServerTime;
        return player;
    }
    // A field of the player record as the player data serves it now, past the answers to the
    // requests before it (the store's diamond counts).
    int32_t servedRecord(size_t field) {
        NetWriter ask("NET_SIC_get_player_data", 12);
        ask.u32At(8, 1);
        send({ask.bytes()});
        Bytes data;
        uint32_t id = 0;
        do {
            data = nextAnswer();
        } while (NetReader(data.data(), data.size()).u32At(0, id) &&
                 id != messageId("NET_SIS_get_player_data"));
        int32_t value = 0;
        EXPECT_TRUE(NetReader(data.data(), data.size()).i32At(8 + field, value));
        return value;
    }
    int32_t servedShopId() { return servedRecord(LoopbackStore::kRecordShopId); }
    static Bytes header(const char* name, uint32_t size, int32_t goods = 0) {
        NetWriter w(name, size);
        if (size >= 12) w.i32At(8, goods);
        return w.bytes();
    }
    // The id and the +8 word of the next answer.
    std::pair<uint32_t, int32_t> nextIdAndWord() {
        const Bytes answer = nextAnswer();
        uint32_t id = 0;
        int32_t word = 0;
        const NetReader r(answer.data(), answer.size());
        EXPECT_TRUE(r.u32At(0, id) && r.i32At(8, word));
        return {id, word};
    }
    static Bytes change(int32_t goods, uint32_t size) {
        NetWriter w("NET_SIC_shop_change", size);
        if (size >= LoopbackStore::kShopChangeBytes) w.i32At(8, goods);
        return w.bytes();
    }
};

TEST_F(LoopbackStoreTest, AShopChangeIsServedInThePlayerRecord) {
    EXPECT_EQ(servedShopId(), -1);
    send({change(10006, 12)});
    EXPECT_EQ(servedShopId(), 10006);
    send({change(10007, 8)});
    EXPECT_EQ(servedShopId(), 10006);
    EXPECT_EQ(world.shopId(), 10006);
}

// The beginners' workshop is bought by placing it: its building moves the chain as a shop change
// does; another building, or a workshop the server refuses, leaves the chain where it is.
TEST_F(LoopbackStoreTest, TheBeginnersWorkshopBuiltMovesTheChain) {
    const auto create = [](uint32_t id, int32_t goods) {
        NetWriter w("NET_SIC_create_building", 26);
        w.i32At(8, -1);
        w.u32At(12, id);
        w.u32At(16, 600);
        w.i32At(20, goods);
        return w.bytes();
    };
    send({create(40, 20008)});
    EXPECT_EQ(servedShopId(), -1) << "a wall is no goods of the chain";
    send({create(40, LoopbackStore::kFirstChainGoods)});
    EXPECT_EQ(servedShopId(), -1) << "refused: the id is taken";
    send({create(41, LoopbackStore::kFirstChainGoods)});
    EXPECT_EQ(servedShopId(), LoopbackStore::kFirstChainGoods);
    EXPECT_EQ(world.buildings().at(41).kind, 11);
}

// The first recharge gives twice the pack's diamonds, as the store's notice promises; the
// recharge totals count the pack as it is, and a second purchase gives the pack's diamonds.
TEST_F(LoopbackStoreTest, APaidPackIsToldWithItsRechargeAndTheDiamonds) {
    const uint32_t account = world.player().playerId;
    ASSERT_TRUE(world.server().waitForClient(5000));
    EXPECT_FALSE(world.creditOrder(static_cast<int32_t>(account + 1), 10002)) << "another account";
    EXPECT_FALSE(world.creditOrder(static_cast<int32_t>(account), 10001)) << "not a pack";
    EXPECT_EQ(servedRecord(LoopbackStore::kRecordRechargedDiamonds), 0);

    ASSERT_TRUE(world.creditOrder(static_cast<int32_t>(account), 10002));
    const Bytes answer = nextAnswer();
    const NetReader r(answer.data(), answer.size());
    uint32_t id = 0, size = 0;
    int32_t diamonds = 0, money = 0, count = 0;
    ASSERT_TRUE(r.u32At(0, id) && r.u32At(4, size) && r.i32At(8, diamonds) && r.i32At(12, money));
    EXPECT_EQ(id, messageId("NET_SIS_recharge"));
    EXPECT_EQ(size, LoopbackStore::kRechargeBytes);
    EXPECT_EQ(std::make_pair(diamonds, money), std::make_pair(300, 30));
    ASSERT_TRUE(r.u32At(size, id) && r.i32At(size + 8, count));
    EXPECT_EQ(id, messageId("NET_SIS_syn_diamond"));
    EXPECT_EQ(count, 650);
    EXPECT_EQ(servedRecord(LoopbackStore::kRecordRechargedDiamonds), 300);
    EXPECT_EQ(servedRecord(LoopbackStore::kRecordRechargedMoney), 30);

    ASSERT_TRUE(world.creditOrder(static_cast<int32_t>(account), 10002));
    const Bytes again = nextAnswer();
    ASSERT_TRUE(NetReader(again.data(), again.size()).i32At(size + 8, count));
    EXPECT_EQ(count, 950);
    EXPECT_EQ(servedRecord(LoopbackStore::kRecordRechargedDiamonds), 600);
    EXPECT_EQ(servedRecord(LoopbackStore::kRecordRechargedMoney), 60);
}

// The month card's purchase starts its days; its claim gives 100 diamonds and takes a day, once
// a day; the day card gives 60 once; the meat and the shield are marked; a promotion ordered is
// delivered. All of it is served in the player record.
TEST_F(LoopbackStoreTest, TheDailyGoodsShieldsAndPromotionsAreKept) {
    const int32_t account = static_cast<int32_t>(world.player().playerId);
    ASSERT_TRUE(world.server().waitForClient(5000));
    ASSERT_TRUE(world.creditOrder(account, 12001));
    const Bytes recharge = nextAnswer();
    uint16_t days = 0;
    ASSERT_TRUE(NetReader(recharge.data(), recharge.size()).u16At(16, days));
    EXPECT_EQ(days, 30);
    send({header("NET_SIC_get_month_card", 8)});
    EXPECT_EQ(nextIdAndWord(), std::make_pair(messageId("NET_SIS_syn_diamond"), 450));
    send({header("NET_SIC_get_day_card", 8)});
    EXPECT_EQ(nextIdAndWord(), std::make_pair(messageId("NET_SIS_syn_diamond"), 510));
    send({header("NET_SIC_get_day_card", 8), header("NET_SIC_get_month_card", 8),
          header("NET_SIC_buy_meat", 12, 12016), header("NET_SIC_buy_protect", 12, 50001)});
    EXPECT_EQ(servedRecord(LoopbackStore::kRecordMonthCardDays) & 0xFFFF, 29);
    EXPECT_EQ(servedRecord(LoopbackStore::kRecordShieldCooldown), 86400);
    EXPECT_EQ(servedRecord(LoopbackStore::kRecordProtectSeconds), 3600);
    EXPECT_EQ(servedRecord(LoopbackStore::kRecordDayCardTaken) & 0xFFFFFF, 0x010101);
    EXPECT_TRUE(world.dayCardTaken());

    EXPECT_FALSE(world.creditOrder(account, 12010)) << "not a promotion of the player file";
    ASSERT_TRUE(world.creditOrder(account, 12009));
    EXPECT_EQ(nextIdAndWord(), std::make_pair(messageId("NET_SIS_rmb_buy_shop"), 12009));
    EXPECT_EQ(servedRecord(LoopbackStore::kRecordPromotions), 1 << (12009 - 12003));
}

// With the tables, a promotion pack delivered puts its items into the bag, as the game does on
// the delivery; a pack of the player's first recharge gives none.
TEST_F(LoopbackStoreTest, APromotionDeliveredFillsTheBag) {
    constexpr int32_t kBadge = 201;
    LoopbackTableRules rules;
    rules.promotionPack = [](int32_t goods) -> std::optional<LoopbackGrant> {
        if (goods == 12009 || goods == 10002) return LoopbackGrant{0, kBadge, 3};
        return std::nullopt;
    };
    world.setTableRules(rules);
    const int32_t account = static_cast<int32_t>(world.player().playerId);
    ASSERT_TRUE(world.server().waitForClient(5000));
    const auto badges = [this] {
        for (const LoopbackPlayerFile::Item& item : world.player().items)
            if (item.id == kBadge) return item.count;
        return 0;
    };
    ASSERT_TRUE(world.creditOrder(account, 10002));
    EXPECT_EQ(badges(), 0) << "a diamond pack";
    ASSERT_TRUE(world.creditOrder(account, 12009));
    EXPECT_EQ(badges(), 3);
}

// Without the tables any land is kept unpaid; a request too short for its goods changes nothing.
TEST_F(LoopbackStoreTest, ALandBoughtIsServedAsTheLandInUse) {
    EXPECT_EQ(servedRecord(LoopbackStore::kRecordLand), 0);
    send({header("NET_SIC_buy_land", 12, 80001)});
    EXPECT_EQ(servedRecord(LoopbackStore::kRecordLand), 80001);
    EXPECT_EQ(static_cast<uint32_t>(servedRecord(LoopbackStore::kRecordLandBoughtAt)), kServerTime);
    send({header("NET_SIC_buy_land", 8)});
    EXPECT_EQ(servedRecord(LoopbackStore::kRecordLand), 80001);
    EXPECT_EQ(world.land(), 80001);
}

// With the tables a land's diamonds are taken and their count told, a free land told as well;
// a goods that is no land, a land priced in gold (which the request names no storage for) and
// one dearer than the diamonds held change nothing and are data errors.
TEST_F(LoopbackStoreTest, ALandIsPaidInDiamondsOrRefused) {
    LoopbackTableRules rules;
    rules.landPrice = [](int32_t goods) -> std::optional<LoopbackGrant> {
        switch (goods) {
            case 80001: return LoopbackGrant{3, 0, 30};
            case 80002: return LoopbackGrant{3, 0, 0};
            case 80003: return LoopbackGrant{3, 0, 21};
            case 80004: return LoopbackGrant{0, 0, 10};
            default: return std::nullopt;
        }
    };
    world.setTableRules(rules);
    const auto dataError = std::make_pair(messageId("NET_SIS_data_error"), 0);
    struct Case {
        int32_t goods;
        std::pair<uint32_t, int32_t> answer;
        int32_t land;
    };
    const Case cases[] = {
        {80001, {messageId("NET_SIS_syn_diamond"), 20}, 80001},
        {80003, dataError, 80001},  // 21 of the 20 left
        {80004, dataError, 80001},
        {30001, dataError, 80001},  // an ornament
        {80002, {messageId("NET_SIS_syn_diamond"), 20}, 80002},
    };
    for (const Case& c : cases) {
        send({header("NET_SIC_buy_land", 12, c.goods)});
        const Bytes answer = nextAnswer();
        uint32_t id = 0;
        int32_t word = 0;
        const NetReader r(answer.data(), answer.size());
        ASSERT_TRUE(r.u32At(0, id)) << c.goods;
        r.i32At(8, word);  // a data error has none: 0
        EXPECT_EQ(std::make_pair(id, word), c.answer) << c.goods;
        EXPECT_EQ(servedRecord(LoopbackStore::kRecordLand), c.land) << c.goods;
    }
}

}  // namespace
