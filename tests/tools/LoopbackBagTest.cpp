// The loopback game server sends the player's bag after the last part of the initial data the
// game waits on, over a real socket.
#include <gtest/gtest.h>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tests/tools/LoopbackClientTest.h"

namespace {

LoopbackPlayerFile withBag() {
    LoopbackPlayerFile player;
    player.playerId = 77;
    player.items = {{101, 2}, {1101, 3}};
    return player;
}

class LoopbackBag : public LoopbackClientTest {
protected:
    LoopbackBag() : LoopbackClientTest(withBag()) {}
};

TEST_F(LoopbackBag, TheBagFollowsTheTimeItemByItem) {
    NetWriter ask("NET_SIC_get_player_data", 12);
    ask.u32At(8, 9);
    send({ask.bytes()});
    // The answers to one request come in one frame, each message behind its header.
    const Bytes frame = nextAnswer();
    uint32_t id = 0, timeSize = 0;
    const NetReader time(frame.data(), frame.size());
    ASSERT_TRUE(time.u32At(0, id) && time.u32At(4, timeSize));
    EXPECT_EQ(id, hashName("NET_SIS_synchronize_time"));
    ASSERT_LT(timeSize, frame.size());
    const Bytes rest(frame.begin() + timeSize, frame.end());
    const NetReader r(rest.data(), rest.size());
    uint32_t bagSize = 0;
    ASSERT_TRUE(r.u32At(0, id) && r.u32At(4, bagSize));
    EXPECT_EQ(id, hashName("NET_SIS_send_item_info"));
    ASSERT_EQ(bagSize, 12u + 2 * 12u);
    // The achievements follow the bag: the player has none.
    uint32_t listSize = 0;
    ASSERT_TRUE(r.u32At(bagSize, id) && r.u32At(bagSize + 4, listSize));
    EXPECT_EQ(id, hashName("NET_SIS_Send_Achievement_Data"));
    EXPECT_EQ(bagSize + listSize, rest.size());
    uint32_t count = 0, owner = 0, item = 0;
    int32_t held = 0;
    ASSERT_TRUE(r.u32At(8, count));
    EXPECT_EQ(count, 2u);
    ASSERT_TRUE(r.u32At(24, owner) && r.u32At(28, item) && r.i32At(32, held));
    EXPECT_EQ(owner, 77u);
    EXPECT_EQ(item, 1101u);
    EXPECT_EQ(held, 3);
}

}  // namespace
