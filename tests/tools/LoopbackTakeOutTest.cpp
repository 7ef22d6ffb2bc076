// The loopback game server's take-out draws over a real socket: a ten-draw paid with diamonds
// brings ten of the pack's items into the takeOutPlayer's bag, one the diamonds do not reach is not
// answered, and a resource draw takes its price from the storages its pairs name, or the lobby
// level's diamonds.
#include <vector>

#include <gtest/gtest.h>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tests/tools/LoopbackClientTest.h"
#include "tools/loopback/LoopbackTakeOut.h"

namespace {

// A player with the diamonds given and the one building given, at cell 900.
LoopbackPlayerFile oneBuildingPlayer(int32_t diamonds, uint32_t id, int16_t kind, int16_t level,
                                     uint32_t held) {
    LoopbackPlayerFile file;
    file.diamonds = diamonds;
    LoopbackPlayerFile::Building building;
    building.id = id;
    building.kind = kind;
    building.level = level;
    building.cell = 900;
    building.held = held;
    file.buildings.push_back(building);
    return file;
}

// Enough diamonds for one ten-draw (10) and no more; a gold storage (kind 3) holding 5000.
LoopbackPlayerFile takeOutPlayer() {
    return oneBuildingPlayer(15, 7, 3, 1, 5000);
}

class LoopbackTakeOutTest : public LoopbackClientTest {
protected:
    explicit LoopbackTakeOutTest(const LoopbackPlayerFile& file = takeOutPlayer())
        : LoopbackClientTest(file) {}

    static std::vector<uint32_t> itemsOf(const Bytes& result) {
        const NetReader r(result.data(), result.size());
        int32_t count = 0;
        r.i32At(8, count);
        std::vector<uint32_t> items(static_cast<size_t>(count > 0 ? count : 0));
        for (size_t i = 0; i < items.size(); ++i) r.u32At(12 + 4 * i, items[i]);
        return items;
    }
    int32_t held(int32_t item) {
        for (const LoopbackPlayerFile::Item& entry : world.player().items)
            if (entry.id == item) return entry.count;
        return 0;
    }
};

TEST_F(LoopbackTakeOutTest, ATenDrawPaidWithDiamondsBringsTenItemsIntoTheBag) {
    send({NetWriter("NET_SIC_take_out_ten", 8).bytes()});
    const Bytes result = nextAnswer();
    ASSERT_EQ(result.size(), 12 + 4 * LoopbackTakeOut::kTenDraw);
    const std::vector<uint32_t> items = itemsOf(result);
    EXPECT_EQ(items, (std::vector<uint32_t>{101, 102, 201, 301, 1101, 103, 202, 302, 1201, 203}));
    EXPECT_EQ(world.player().diamonds, 5);
    EXPECT_EQ(held(1101), 1);
    // Neither the second ten-draw nor a single draw is paid for: the next answer is the prices'.
    NetWriter prices("NET_SIC_get_player_data", 12);
    prices.u32At(8, 7);
    send({NetWriter("NET_SIC_take_out_ten", 8).bytes(),
          NetWriter("NET_SIC_take_out_sim", 8).bytes(), prices.bytes()});
    const Bytes next = nextAnswer();
    uint32_t id = 0;
    NetReader(next.data(), next.size()).u32At(0, id);
    EXPECT_EQ(id, messageId("NET_SIS_send_price_info"));
    EXPECT_EQ(held(101), 1);
}

// The player record tells the first ten-draw done once one was answered, on every later login.
TEST_F(LoopbackTakeOutTest, ThePlayerRecordKeepsTheFirstTenDrawDone) {
    const auto firstTenDone = [this] {
        NetWriter record("NET_SIC_get_player_data", 12);
        record.u32At(8, 1);
        send({record.bytes()});
        for (;;) {
            const Bytes answer = nextAnswer();
            const NetReader r(answer.data(), answer.size());
            uint32_t id = 0, done = 0;
            if (!r.u32At(0, id)) return -1;
            if (id != messageId("NET_SIS_get_player_data")) continue;
            return r.u32At(8 + LoopbackTakeOut::kRecordFirstTenDrawDone, done)
                       ? static_cast<int>(done)
                       : -1;
        }
    };
    EXPECT_EQ(firstTenDone(), 0);
    send({NetWriter("NET_SIC_take_out_ten", 8).bytes()});
    ASSERT_EQ(nextAnswer().size(), 12 + 4 * LoopbackTakeOut::kTenDraw);
    EXPECT_EQ(firstTenDone(), 1);
    EXPECT_EQ(firstTenDone(), 1);
}

TEST_F(LoopbackTakeOutTest, AResourceDrawTakesItsPriceFromTheNamedStorages) {
    NetWriter draw("NET_SIC_resource_take_out_sim", 17);
    draw.u8At(8, 0);
    draw.u32At(9, 7);
    draw.u32At(13, 1200);
    send({draw.bytes()});
    const Bytes result = nextAnswer();
    uint32_t id = 0;
    NetReader(result.data(), result.size()).u32At(0, id);
    EXPECT_EQ(id, messageId("NET_SIS_resource_take_out"));
    EXPECT_EQ(itemsOf(result).size(), LoopbackTakeOut::kResourceDraw);
    EXPECT_EQ(world.buildings().at(7).gold, 3800u);
}

// A lobby at level 5, which prices a resource draw at 120 diamonds, and 130 diamonds.
LoopbackPlayerFile lobbyPlayer() {
    return oneBuildingPlayer(130, 1, 1, 5, 0);
}

class LoopbackLobbyDrawTest : public LoopbackTakeOutTest {
protected:
    LoopbackLobbyDrawTest() : LoopbackTakeOutTest(lobbyPlayer()) {}
};

// One draw paid with diamonds takes the lobby level's price and is answered; the next, which
// the 10 left do not reach, is not.
TEST_F(LoopbackLobbyDrawTest, ADiamondDrawCostsTheLobbyLevelsPrice) {
    NetWriter draw("NET_SIC_resource_take_out_sim", 17);
    draw.u8At(8, 3);
    send({draw.bytes()});
    const Bytes result = nextAnswer();
    uint32_t id = 0;
    NetReader(result.data(), result.size()).u32At(0, id);
    EXPECT_EQ(id, messageId("NET_SIS_resource_take_out"));
    EXPECT_EQ(world.player().diamonds, 10);
    NetWriter prices("NET_SIC_get_player_data", 12);
    prices.u32At(8, 7);
    send({draw.bytes(), prices.bytes()});
    const Bytes next = nextAnswer();
    NetReader(next.data(), next.size()).u32At(0, id);
    EXPECT_EQ(id, messageId("NET_SIS_send_price_info")) << "the second draw was not paid";
    EXPECT_EQ(world.player().diamonds, 10);
}

}  // namespace
