// The loopback game server's store over a real socket: the chain goods of a shop change is
// served in the player record from then on; a short change changes nothing.
#include <vector>

#include <gtest/gtest.h>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "tests/tools/LoopbackClientTest.h"
#include "tools/loopback/LoopbackStore.h"

namespace {

class LoopbackStoreTest : public LoopbackClientTest {
protected:
    LoopbackStoreTest() : LoopbackClientTest(LoopbackPlayerFile()) {}
    // The player record's chain goods, as the player data serves it now.
    int32_t servedShopId() {
        NetWriter ask("NET_SIC_get_player_data", 12);
        ask.u32At(8, 1);
        send({ask.bytes()});
        const Bytes data = nextAnswer();
        int32_t shopId = 0;
        EXPECT_TRUE(
            NetReader(data.data(), data.size()).i32At(8 + LoopbackStore::kRecordShopId, shopId));
        return shopId;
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

}  // namespace
