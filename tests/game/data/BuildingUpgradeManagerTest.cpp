/*
 * Runs building upgrades in a test village with a clock and frames under the test's control, and
 * checks when timers end and what is sent for them. Starting an upgrade adds a timer; advancing
 * the clock makes it due, and a stepped frame then ends one due timer. The end raises the level,
 * frees the workshop and, for mines, storages and the lobby, sends an end request. A building list
 * from the server rebuilds the timers and ends overdue ones on the way.
 */
#include "game/data/BuildingUpgradeManager.h"

#include <gtest/gtest.h>

#include "engine/core/CCUserDefault.h"
#include "tests/game/data/WorkshopVillage.h"

namespace {

using Lines = std::vector<std::string>;
using Fields = std::vector<uint32_t>;

class BuildingUpgradeManagerTest : public WorkshopVillage {};

TEST_F(BuildingUpgradeManagerTest, TwoUpgradesEndingInOneSecondEndOnConsecutiveFrames) {
    state->findBuilding(21)->level = 1;  // two mines of level 1: 120 s each
    // Both mines need the same duration and the same start, or their ends would not fall into one
    // second.
    ASSERT_TRUE(state->upgrade(20));
    ASSERT_TRUE(state->upgrade(21));
    ASSERT_EQ(upgrades->timers().size(), 2u);
    advance(119);
    frames->step();
    EXPECT_EQ(upgrades->timers().size(), 2u) << "a second early";
    mark();
    // The clock alone ends nothing: both timers are due from here on, and the two steps below take
    // one each.
    advance(1);
    frames->step();
    EXPECT_EQ(upgrades->timers().size(), 1u) << "one per frame";
    EXPECT_EQ(events.named("BuilderCount").size(), 3u);
    frames->step();
    EXPECT_TRUE(upgrades->timers().empty());
    const std::vector<Bytes> requests = sent(2);
    ASSERT_EQ(requests.size(), 2u);
    // The first two fields are the building and the workshop that worked on it: mine 20 with
    // workshop 11, then mine 21 with workshop 12.
    EXPECT_EQ(fields(requests[0]),
              std::make_pair(idOf("NET_SIC_building_up_level_end"), Fields{20, 11, 0, 0}));
    EXPECT_EQ(fields(requests[1]).second, (Fields{21, 12, 0, 0}));
    EXPECT_EQ(state->findBuilding(20)->level, 2);
    EXPECT_EQ(state->findBuilding(21)->level, 2);
    EXPECT_EQ(state->findBuilding(11)->worker, -1) << "the workshops are free again";
    EXPECT_EQ(state->findBuilding(12)->jobKind, 0);
    EXPECT_TRUE(queue->jobs().empty());
    EXPECT_EQ(events.named("Upgraded"), (Lines{"Upgraded 20 0", "Upgraded 21 0"}));
}

TEST_F(BuildingUpgradeManagerTest, WallsWorkshopsAndOrnamentsLevelUpWithoutAMessage) {
    ASSERT_TRUE(state->upgrade(30));
    ASSERT_TRUE(state->createBuilding(70, 9101, 100, 1234, 5));
    mark();
    // Late enough for the wall and the ornament alike. As one timer ends per frame, two endings
    // need two frames.
    advance(120);
    frames->step(2);
    EXPECT_EQ(state->findBuilding(30)->level, 2);
    EXPECT_EQ(state->findBuilding(70)->level, 1);
    EXPECT_EQ(state->findBuilding(11)->worker, -1);
    expectNothingSent();
}

TEST_F(BuildingUpgradeManagerTest, AnOverdueTimerReportsZeroLeftAndMinusOneToTheEnd) {
    ASSERT_TRUE(state->upgrade(20));
    EXPECT_EQ(upgrades->secondsToEnd(20), 120);
    advance(120);
    EXPECT_EQ(upgrades->remainingSeconds(20), 0);
    EXPECT_EQ(upgrades->secondsToEnd(20), 0) << "at the end";
    advance(1);
    EXPECT_EQ(upgrades->remainingSeconds(20), 0);
    // remainingSeconds stops at 0, while secondsToEnd turns to -1 once the end has passed. It also
    // answers 0 for a building that is not upgrading, so 0 alone does not tell an upgrade just due
    // from none.
    EXPECT_EQ(upgrades->secondsToEnd(20), -1);
    EXPECT_EQ(upgrades->secondsToEnd(3), 0) << "not upgrading";
}

TEST_F(BuildingUpgradeManagerTest, ABuildingAtItsHighestLevelGetsNoTimer) {
    // A start time is not enough for a timer: add also needs a level to go to.
    state->findBuilding(3)->upgradeStart = localNow;
    upgrades->add(3);
    upgrades->add(77);
    EXPECT_TRUE(upgrades->timers().empty());
    EXPECT_TRUE(events.named("TimerAdded").empty());
}

TEST_F(BuildingUpgradeManagerTest, RebuildEndsWhatIsDueAndKeepsTheRest) {
    tagDWORDTime longAgo(2013, 5, 10, 11, 0, 0);
    s_building_info lobby = building(1, PlayerState::kLobby, 1);
    lobby.upgradeStart = longAgo;  // 300 s: due since 11:05
    s_building_info mine = building(20, PlayerState::kGoldMine, 1);
    mine.upgradeStart = localNow;  // 120 s to go
    s_building_info wall = building(30, 8, 1);
    wall.upgradeStart = longAgo;
    mark();
    // Counted around the delivery, so that a difference of 1 shows both that the lobby's request
    // went out and that the wall's did not.
    const int before = SimpleNetSession::instance()->client().messagesSent();
    deliver({buildingList({lobby, mine, wall})});
    EXPECT_EQ(SimpleNetSession::instance()->client().messagesSent() - before, 1)
        << "the wall ends quietly";
    ASSERT_EQ(upgrades->timers().size(), 1u);
    EXPECT_EQ(upgrades->timers()[0].buildingId, 20u);
    EXPECT_EQ(state->findBuilding(1)->level, 2);
    EXPECT_EQ(state->findBuilding(30)->level, 2);
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("lobbylevel"), 2);
    EXPECT_TRUE(events.named("BuilderCount").empty()) << "a rebuild ends quietly";
    const std::vector<Bytes> requests = sent(1);
    ASSERT_FALSE(requests.empty());
    // No workshop is known for this upgrade, so its field holds -1, which reads as 0xFFFFFFFF
    // unsigned.
    EXPECT_EQ(fields(requests[0]),
              std::make_pair(idOf("NET_SIC_building_up_level_end"), Fields{1, 0xFFFFFFFFu, 0, 0}));
}

}  // namespace

namespace {

TEST_F(BuildingUpgradeManagerTest, AFinishedConstructionJoinsTheVillagesLists) {
    ASSERT_TRUE(state->createBuilding(80, 0, PlayerState::kGoldStorage, 900, 0));  // built at once
    // Even with no time to wait, the building stays at level 0 until a frame ends its timer.
    EXPECT_EQ(state->findBuilding(80)->level, 0);
    mark();
    frames->step();
    EXPECT_EQ(state->findBuilding(80)->level, 1);
    // The new storage is appended behind the one already listed.
    EXPECT_EQ(state->ids3, (std::vector<uint32_t>{3, 80}));
    EXPECT_EQ(state->findBuilding(11)->worker, -1);
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(fields(requests[0]).second, (Fields{80, 11, 0, 0})) << "the workshop that built it";
}

}  // namespace
