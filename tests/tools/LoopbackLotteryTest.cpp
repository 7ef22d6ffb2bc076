// The loopback game server's lotteries and paid chests over a real socket: draws win the dice
// pool's places in turn at the price and grant what they win, refreshes are free three times,
// the record serves the pools and counts as they stand, and a chest given up leaves the player.
#include <vector>

#include <gtest/gtest.h>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tests/tools/LoopbackClientTest.h"
#include "tools/loopback/LoopbackLottery.h"

namespace {

// Enough diamonds for one draw (10) and no more.
LoopbackPlayerFile player() {
    LoopbackPlayerFile file;
    file.diamonds = 15;
    file.chests[1] = 1;
    return file;
}

class LoopbackLotteryTest : public LoopbackClientTest {
protected:
    explicit LoopbackLotteryTest(const LoopbackPlayerFile& file = player())
        : LoopbackClientTest(file) {}

    // The player record as the player data serves it now; answers before it are skipped.
    Bytes record() {
        NetWriter ask("NET_SIC_get_player_data", 12);
        ask.u32At(8, 1);
        send({ask.bytes()});
        for (Bytes answer = nextAnswer(); !answer.empty(); answer = nextAnswer())
            if (idOf(answer) == messageId("NET_SIS_get_player_data")) return answer;
        return {};
    }
    static uint32_t idOf(const Bytes& message) {
        uint32_t id = 0;
        NetReader(message.data(), message.size()).u32At(0, id);
        return id;
    }
    static LoopbackLottery::Pool poolAt(const Bytes& message, size_t offset) {
        LoopbackLottery::Pool pool{};
        for (size_t place = 0; place < pool.size(); ++place)
            NetReader(message.data(), message.size()).u32At(offset + 4 * place, pool[place]);
        return pool;
    }
    static Bytes refresh(uint8_t kind) {
        NetWriter w("NET_SIC_refresh_lottery_id", 9);
        w.u8At(8, kind);
        return w.bytes();
    }
};

TEST_F(LoopbackLotteryTest, ADrawWinsThePoolsFirstPlaceAndTurnsIt) {
    const LoopbackLottery::Pool before = world.lotteryPool(2);
    send({NetWriter("NET_SIC_normal_diamond_lottery", 8).bytes()});
    const Bytes result = nextAnswer();
    ASSERT_EQ(idOf(result), messageId("NET_SIS_lottery_result"));
    ASSERT_EQ(result.size(), LoopbackLottery::kAnswerBytes);
    EXPECT_EQ(result[8], 2);
    uint32_t drawn = 0;
    NetReader(result.data(), result.size()).u32At(33, drawn);
    EXPECT_EQ(drawn, before[0]);
    const LoopbackLottery::Pool turned = {before[1], before[2], before[3],
                                          before[4], before[5], before[0]};
    EXPECT_EQ(poolAt(result, 9), turned);
    // The second draw is not paid for: it is not answered.
    send({NetWriter("NET_SIC_normal_diamond_lottery", 8).bytes()});
    const Bytes data = record();
    EXPECT_EQ(poolAt(data, 8 + LoopbackLottery::kRecordPools + 2 * 24), turned);
    EXPECT_EQ(world.player().diamonds, 5) << "the draw was paid";
}

// A player who can pay six dice draws (10 each), with a gold storage and a wood storage.
LoopbackPlayerFile dicePlayer() {
    LoopbackPlayerFile file;
    file.diamonds = 60;
    for (const auto& [id, kind] : {std::pair<uint32_t, int16_t>{7, 3}, {8, 6}}) {
        LoopbackPlayerFile::Building storage;
        storage.id = id;
        storage.kind = kind;
        storage.level = 1;
        storage.cell = 900 + id;
        storage.held = 1000;
        file.buildings.push_back(storage);
    }
    return file;
}

class LoopbackDiceTest : public LoopbackLotteryTest {
protected:
    LoopbackDiceTest() : LoopbackLotteryTest(dicePlayer()) {}
};

// Six draws win the six rewards of the sample pool in turn, each granted as a game server
// does: gold and wood go into the storages and diamonds to the count, each told right after
// the result; items go into the bag and the hero to the heroes, which the game adds itself.
TEST_F(LoopbackDiceTest, SixDrawsWinThePoolInTurnAndGrantEachReward) {
    struct Case {
        uint32_t reward;
        const char* told;  // the message after the result; null: none
    };
    const Case cases[] = {
        {1, "NET_SIS_syn_build_resource"},  // 500 gold
        {2, "NET_SIS_syn_build_resource"},  // 500 wood
        {3, "NET_SIS_syn_diamond"},         // 5 diamonds
        {4, nullptr},                       // one of item 101
        {11, nullptr},                      // two of item 101
        {12, nullptr},                      // hero reward 1: hero 11
    };
    const NetWriter draw("NET_SIC_normal_diamond_lottery", 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        send({draw.bytes()});
        // The result and what the grant tells come in one frame, message after message.
        const Bytes frame = nextAnswer();
        ASSERT_GE(frame.size(), LoopbackLottery::kAnswerBytes);
        const NetReader r(frame.data(), frame.size());
        uint32_t drawn = 0;
        r.u32At(33, drawn);
        EXPECT_EQ(idOf(frame), messageId("NET_SIS_lottery_result"));
        EXPECT_EQ(drawn, c.reward);
        uint32_t told = 0;
        r.u32At(LoopbackLottery::kAnswerBytes, told);
        EXPECT_EQ(told, c.told ? messageId(c.told) : 0u);
    }
    EXPECT_EQ(world.buildings().at(7).gold, 1500u);
    EXPECT_EQ(world.buildings().at(8).wood, 1500u);
    const LoopbackPlayerFile after = world.player();
    EXPECT_EQ(after.diamonds, 60 - 6 * 10 + 5);
    ASSERT_EQ(after.items.size(), 1u);
    EXPECT_EQ(after.items[0].id, 101);
    EXPECT_EQ(after.items[0].count, 3);
    ASSERT_EQ(after.heroes.size(), 1u);
    EXPECT_EQ(after.heroes[0].type, 11);
    EXPECT_EQ(world.lotteryPool(2), (LoopbackLottery::Pool{1, 2, 3, 4, 11, 12}))
        << "six turns bring the pool round";
}

TEST_F(LoopbackLotteryTest, RefreshesAreFreeThreeTimesThenPaid) {
    for (int i = 0; i < 3; ++i) {
        send({refresh(2)});
        const Bytes answer = nextAnswer();
        ASSERT_EQ(idOf(answer), messageId("NET_SIS_refresh_lottery_id"));
        uint32_t freeUsed = 0;
        NetReader(answer.data(), answer.size()).u32At(8, freeUsed);
        EXPECT_EQ(freeUsed, 1u);
        EXPECT_EQ(answer[12], 2);
    }
    send({refresh(2)});  // paid, 10 of the 15 diamonds
    const Bytes paid = nextAnswer();
    ASSERT_EQ(idOf(paid), messageId("NET_SIS_refresh_lottery_id"));
    EXPECT_EQ(paid[8], 0);
    send({refresh(2), refresh(7)});  // short of diamonds; no kind 7: neither answered
    const Bytes data = record();
    int16_t used = 0;
    NetReader(data.data(), data.size()).i16At(8 + LoopbackLottery::kRecordRefreshes + 4, used);
    EXPECT_EQ(used, 3);
}

TEST_F(LoopbackLotteryTest, AChestGivenUpLeavesThePlayer) {
    NetWriter cancel("NET_SIC_cancel_open_pay_treasure", 12);
    cancel.i32At(8, 1);
    send({cancel.bytes(), cancel.bytes()});
    const Bytes data = record();
    int32_t silver = -1;
    NetReader(data.data(), data.size()).i32At(8 + 112 + 4, silver);
    EXPECT_EQ(silver, 0);
    EXPECT_EQ(world.chests(1), 0);
}

}  // namespace
