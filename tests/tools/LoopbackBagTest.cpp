// The loopback game server sends the player's bag after the last part of the initial data the
// game waits on, over a real socket.
#include <gtest/gtest.h>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tests/tools/LoopbackClientTest.h"

namespace {

// Two books make an advanced book (102); three souls and one book make 1201.
LoopbackPlayerFile withBag() {
    LoopbackPlayerFile player;
    player.playerId = 77;
    player.items = {{101, 2}, {1101, 3}};
    player.recipes[101] = {2, 102, -1, 0};
    player.recipes[1101] = {3, 1201, 101, 1};
    player.heroes = {{11, 4, 7}};
    player.diamonds = 90;
    player.soulDropPrices[0] = 20;
    player.soulDropPrices[1] = 50;
    return player;
}

Bytes oneWord(const char* name, uint32_t value) {
    NetWriter w(name, 12);
    w.u32At(8, value);
    return w.bytes();
}

// The held counts of the items, 0 for one not held.
std::vector<int32_t> counts(const LoopbackGameWorld& world, const std::vector<int32_t>& ids) {
    std::vector<int32_t> out;
    for (int32_t id : ids) {
        int32_t count = 0;
        for (const LoopbackPlayerFile::Item& item : world.player().items)
            if (item.id == id) count = item.count;
        out.push_back(count);
    }
    return out;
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

TEST_F(LoopbackBag, AComposeChangesTheBagAsTheRecipeSaysAndAShortOneNothing) {
    using Counts = std::vector<int32_t>;
    // Short of the stuff after the first compose took both books: nothing changes.
    send({oneWord("NET_SIC_item_compose", 101), oneWord("NET_SIC_item_compose", 1101),
          oneWord("NET_SIC_item_compose", 555)});
    NetWriter yellow("NET_SIC_hero_up_yellow", 22);
    yellow.u32At(8, 11);
    yellow.u8At(13, 1);
    send({yellow.bytes()});
    const Bytes answer = nextAnswer();
    EXPECT_EQ(counts(world, {101, 102, 1101, 1201}), (Counts{0, 1, 3, 0}));

    // The yellow point took: the hit points count 1, the answer says success.
    const NetReader r(answer.data(), answer.size());
    uint32_t id = 0, hitPoints = 0, success = 0;
    ASSERT_TRUE(r.u32At(0, id) && r.u32At(16, hitPoints) && r.u32At(28, success));
    EXPECT_EQ(id, hashName("NET_SIS_hero_up_yellow"));
    EXPECT_EQ(hitPoints, 1u);
    EXPECT_EQ(success, 1u);

    // A purple chance costs its price.
    send({oneWord("NET_SIC_buy_drop_pro", 2)});
    const Bytes diamonds = nextAnswer();
    const NetReader d(diamonds.data(), diamonds.size());
    int32_t left = 0;
    ASSERT_TRUE(d.i32At(8, left));
    EXPECT_EQ(left, 40);
}

}  // namespace
