/*
 * Hands message ids straight to a contest object, with no socket, and reads what it appends to the
 * caller's vector: a list request and a change each add one whole list, a reward claim is accepted
 * silently and counted, and another kind of id is turned down.
 */
#include "tools/loopback/LoopbackContest.h"

#include <gtest/gtest.h>

#include "game/foundation/NetReader.h"
#include "game/foundation/hashName.h"

namespace {

TEST(LoopbackContest, AChangeCountsAndAnswersANewListOfFive) {
    LoopbackContest contest;
    std::vector<Bytes> answered;
    ASSERT_TRUE(contest.answer(messageId("NET_SIC_get_contest_data"), answered));
    ASSERT_TRUE(contest.answer(messageId("NET_SIC_contest_refresh"), answered));
    ASSERT_EQ(answered.size(), 2u);
    for (size_t i = 0; i < answered.size(); ++i) {
        const NetReader list(answered[i].data(), answered[i].size());
        uint32_t id = 0, size = 0, first = 0;
        int32_t changes = -1;
        std::string name;
        ASSERT_TRUE(list.u32At(0, id) && list.u32At(4, size) && list.i32At(8, changes));
        EXPECT_EQ(id, messageId("NET_SIS_get_contest_data"));
        EXPECT_EQ(size, 272u);
        // The first list reports 0 changes and the refreshed one 1, so the index doubles as the
        // expected count.
        EXPECT_EQ(changes, static_cast<int32_t>(i));
        ASSERT_TRUE(list.u32At(12, first) && list.textAt(12 + 8, 32, name));
        EXPECT_EQ(name, "Rival 1");
        if (i == 1) EXPECT_NE(first, 7001u) << "a change brings new opponents";
    }
    // Emptied first, so the check after the claim sees only what the claim added.
    answered.clear();
    EXPECT_TRUE(contest.answer(messageId("NET_SIC_get_contest_reward"), answered));
    EXPECT_TRUE(answered.empty());
    EXPECT_EQ(contest.claims(), 1);
    EXPECT_FALSE(contest.answer(messageId("NET_SIC_get_enemy_data"), answered));
}

}  // namespace
