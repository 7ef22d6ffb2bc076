#include <gtest/gtest.h>

#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "tests/game/social/AchievementTest.h"

namespace {

using Lines = std::vector<std::string>;
using AchievementManagerTest = AchievementTest;

// An empty list leaves every record at step 0; those open to all open at once, those whose
// condition holds (the lobby, the gold mine) open with an event; the others stay closed.
TEST_F(AchievementManagerTest, AnEmptyListOpensWhatAlreadyHolds) {
    sendList({});
    EXPECT_EQ(takeEvents(), (Lines{"state 1 2", "state 1 3", "count 0"}));
    for (int32_t id = 1; id <= 6; ++id) {
        const AchievementRecord* record = manager->find(id);
        ASSERT_NE(record, nullptr) << id;
        EXPECT_EQ(record->step, 0) << id;
        EXPECT_EQ(record->progress, 0) << id;
        EXPECT_EQ(record->target, 10) << id;
    }
    std::vector<int32_t> open;
    manager->openIds(open);
    EXPECT_EQ(open, (std::vector<int32_t>{1, 2, 3, 6}));

    // Achievement 1 finished opens achievement 4; the list counts the claimable ones.
    sendList({{1, 3, 30}, {2, 0, 12}, {3, 1, 20}});
    EXPECT_EQ(takeEvents(), (Lines{"state 1 2", "state 1 3", "state 1 4", "count 2"}));
    EXPECT_EQ(manager->find(1)->target, AchievementRecord::kNoTarget);
    EXPECT_EQ(manager->find(3)->target, 20);
}

// Crossing the target tells once; a claim moves to the next target, and reaching it tells
// again; a closed record tells nothing but still counts its change.
TEST_F(AchievementManagerTest, ChangesTellWhenAStepBecomesClaimable) {
    sendList({});
    takeEvents();
    struct Case {
        AchievementTest::Row change;
        Lines events;
    };
    const Case cases[] = {
        {{2, 0, 9}, {"state 0 2", "count 0"}},
        {{2, 0, 10}, {"state 0 2", "done 2", "count 1"}},
        {{2, 0, 15}, {"state 0 2", "count 1"}},  // a further rise
        {{2, 1, 15}, {"state 0 2", "count 0"}},  // claimed: the target is 20
        {{2, 1, 20}, {"state 0 2", "done 2", "count 1"}},
        {{5, 0, 40}, {"count 1"}},   // closed
        {{99, 0, 40}, {"count 1"}},  // not in the table
    };
    for (const Case& c : cases) {
        sendChange(c.change);
        EXPECT_EQ(takeEvents(), c.events) << c.change.id << " " << c.change.progress;
    }
    EXPECT_EQ(manager->find(5)->progress, 40);

    // The lobby reaching level 9 opens achievement 5, which is already claimable.
    state->buildings()[1].level = 9;
    GameEventBus::instance()->post(BuildingUpgradedEvent(1, 0));
    EXPECT_EQ(takeEvents(), (Lines{"state 1 5", "count 2"}));
}

// Lists and changes that do not fit, or name a step outside 0..3, change nothing.
TEST_F(AchievementManagerTest, MisfitsAndBadStepsAreDropped) {
    sendList({{1, 1, 12}});
    takeEvents();
    Bytes overcounted = listMessage({{1, 2, 25}});
    overcounted[8] = 2;  // two rows in the room of one
    Bytes huge = listMessage({{1, 2, 25}});
    for (int i = 8; i < 12; ++i) huge[i] = 0xFF;  // 16 + 20n only fits in 64 bits
    for (const Bytes& message : {overcounted, huge}) {
        deliver(message, "NET_SIS_Send_Achievement_Data");
        EXPECT_EQ(manager->find(1)->step, 1);
        EXPECT_TRUE(takeEvents().empty());
    }

    sendList({{1, 4, 50}, {2, -1, 50}, {3, 2, 25}});
    EXPECT_EQ(manager->find(1)->step, 0) << "skipped";
    EXPECT_EQ(manager->find(2)->progress, 0) << "skipped";
    EXPECT_EQ(manager->find(3)->step, 2);
    takeEvents();
    sendChange({3, 7, 99});
    EXPECT_EQ(manager->find(3)->progress, 25);
    EXPECT_TRUE(takeEvents().empty());
}

// A claim goes out with the id in 12 bytes; a finished record, or a closed session, sends
// nothing and answers false.
TEST_F(AchievementManagerTest, AClaimSucceedsOnlyWhenSent) {
    sendList({{1, 3, 30}, {2, 0, 12}});
    EXPECT_FALSE(manager->claim(1));
    EXPECT_FALSE(manager->claim(99));
    EXPECT_TRUE(manager->claim(2));
    ASSERT_TRUE(waitForRequests("NET_SIC_Get_Achievement_Award", 1));
    const std::vector<Bytes> claims = world.server().requestsNamed("NET_SIC_Get_Achievement_Award");
    ASSERT_EQ(claims.size(), 1u);
    ASSERT_EQ(claims[0].size(), 12u);
    uint32_t id = 0;
    NetReader(claims[0].data(), claims[0].size()).u32At(8, id);
    EXPECT_EQ(id, 2u);
    EXPECT_EQ(manager->find(2)->step, 0) << "the server's change moves it";

    SimpleNetSession::instance()->close();
    EXPECT_FALSE(manager->claim(2));
}

}  // namespace
