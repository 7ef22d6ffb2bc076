// The loopback game server's side of a soldier research over a real socket: the start is paid
// from the storages, the end (on time or paid in diamonds) raises the player file's level, and
// the research message tells the running research.
#include <vector>

#include <gtest/gtest.h>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tests/tools/LoopbackClientTest.h"

namespace {

// A lobby, a gold storage with 500 gold, a research lab; soldier type 0 at level 2; 50
// diamonds.
LoopbackPlayerFile researchVillage() {
    LoopbackPlayerFile player;
    player.buildings = {{1, 1, 1, 100, 100}, {3, 3, 1, 300, 500}, {7, 13, 1, 400, 0}};
    player.soldierLevels = {{0, 2}};
    player.diamonds = 50;
    return player;
}

Bytes start(int16_t type, uint32_t gold) {
    NetWriter w("NET_SIC_uplevel_privates_research", 22);
    w.u32At(8, 7);
    w.i16At(12, type);
    w.u32At(14, 3);
    w.u32At(18, gold);
    return w.bytes();
}

Bytes end(int16_t type, int32_t price, int32_t paid) {
    NetWriter w("NET_SIC_uplevel_privates_research_end", 22);
    w.u32At(8, 7);
    w.i16At(12, type);
    w.i32At(14, price);
    w.i32At(18, paid);
    return w.bytes();
}

class LoopbackResearch : public LoopbackClientTest {
protected:
    LoopbackResearch() : LoopbackClientTest(researchVillage()) {}
    // Sends the requests, then asks for the research message: handled in order, its answer
    // comes once the requests before it are handled.
    void sendThenAsk(const std::vector<Bytes>& requests) {
        send(requests);
        NetWriter ask("NET_SIC_get_player_data", 12);
        ask.u32At(8, 8);
        send({ask.bytes()});
        research = nextAnswer();
        ASSERT_FALSE(research.empty());
    }
    int16_t field(size_t offset) const {
        int16_t value = 0;
        NetReader(research.data(), research.size()).i16At(offset, value);
        return value;
    }
    int16_t running() const { return field(12); }
    int16_t levelOf(int16_t type) const { return field(14 + 2 * static_cast<size_t>(type)); }

    Bytes research;
};

TEST_F(LoopbackResearch, AStartIsPaidAndAnEndRaisesTheLevel) {
    sendThenAsk({start(0, 200)});
    EXPECT_EQ(running(), 0);
    uint32_t since = 0;
    ASSERT_TRUE(NetReader(research.data(), research.size()).u32At(8, since));
    EXPECT_NE(since, 0u);
    EXPECT_EQ(world.buildings().at(3).gold, 300u);

    sendThenAsk({start(1, 100), end(1, 0, 0)});  // a second start and an end of another type
    EXPECT_EQ(running(), 0) << "one research at a time";
    EXPECT_EQ(world.buildings().at(3).gold, 300u);

    sendThenAsk({end(0, 0, 0)});
    EXPECT_EQ(running(), -1);
    EXPECT_EQ(levelOf(0), 3);
    EXPECT_EQ(world.player().soldierLevels.at(0), 3);
}

TEST_F(LoopbackResearch, AnEndPaidInDiamondsTakesItsPrice) {
    sendThenAsk({start(2, 100), end(2, 51, 1)});
    EXPECT_EQ(running(), 2) << "a price above the diamonds held ends nothing";
    sendThenAsk({end(2, 20, 1)});
    EXPECT_EQ(running(), -1);
    EXPECT_EQ(levelOf(2), 2) << "from the level every type starts at";
    EXPECT_EQ(world.player().diamonds, 30);
}

}  // namespace
