/*
 * Checks that the queue of running workshop jobs lists the busy workers by end time and holds an
 * action back until the awaited job is finished. The fixture delivers a village with two jobs
 * under way; a test either rebuilds the queue from that village or adds jobs by hand. Pushed
 * actions and finished jobs then meet over the event bus, where the recorded events show what the
 * queue asked for and what it fired.
 */
#include "game/data/PendingWorkQueue.h"

#include <gtest/gtest.h>

#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "tests/game/data/VillageTest.h"
#include "tests/support/Traps.h"

namespace {

using Lines = std::vector<std::string>;

// Workshops 2 and 4 build storage 3 and hunt animal 1.
class PendingWorkQueueTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        s_building_info storage = building(3, PlayerState::kGoldStorage, 1);
        storage.upgradeStart = tagDWORDTime(2013, 5, 10, 11, 55, 0);
        // A boar: 200 / 0.5, 400 s to catch.
        const tagAnimal boar = animal(1, 1, 200, 4, tagDWORDTime(2013, 5, 10, 10, 0, 0));
        deliver(
            {buildingList({workshop(2, 3, 1), storage, workshop(4, 1, 2)}), animalList({boar})});
        // Each test counts only the events it causes itself.
        events.clear();
    }
};

TEST_F(PendingWorkQueueTest, RebuildQueuesTheBusyWorkersByEndTime) {
    queue->rebuild();
    ASSERT_EQ(queue->jobs().size(), 2u);
    // A job's key is its workshop, not its target: 4 hunts animal 1 and 2 builds storage 3.
    EXPECT_EQ(queue->jobs()[0].key, 4);
    EXPECT_EQ(queue->jobs()[0].kind, PendingWorkQueue::kAnimalJob);
    EXPECT_EQ(queue->jobs()[0].end, tagDWORDTime(2013, 5, 10, 10, 6, 40));
    EXPECT_EQ(queue->jobs()[1].key, 2);
    EXPECT_EQ(queue->jobs()[1].end, tagDWORDTime(2013, 5, 10, 12, 5, 0)) << "600 s to level 2";
}

TEST_F(PendingWorkQueueTest, RebuildLeavesOutABusyWorkerWithoutTargetOrRow) {
    // A tree (30 s to gather) since 09:00.
    s_plant_data tree = plant(70, 1, 400);
    tree.gatherStart = tagDWORDTime(2013, 5, 10, 9, 0, 0);
    tree.worker = 6;
    deliver({plantList({tree})});
    std::vector<s_building_info> all;
    // A building list replaces the whole village, so the present buildings go in again beside the
    // new workshops.
    for (const auto& b : state->buildings()) all.push_back(b.second);
    // Workshop 6 gathers item 70; 7 builds a building and 8 gathers an item that do not exist.
    all.insert(all.end(), {workshop(6, 70, 4), workshop(7, 99, 1), workshop(8, 71, 4)});
    deliver({buildingList(all)});
    queue->rebuild();
    // Jobs 6, 4 and 2 remain; 7 and 8 have nothing from which an end could be worked out.
    ASSERT_EQ(queue->jobs().size(), 3u);
    EXPECT_EQ(queue->jobs()[0].key, 6);
    EXPECT_EQ(queue->jobs()[0].kind, PendingWorkQueue::kGroundItemJob);
    EXPECT_EQ(queue->jobs()[0].end, tagDWORDTime(2013, 5, 10, 9, 0, 30));
}

TEST_F(PendingWorkQueueTest, APushAsksToFinishTheEarliestJobAndFiresWhenItEnds) {
    queue->add(PendingWorkQueue::kBuildingJob, 2, tagDWORDTime(2013, 5, 10, 10, 0, 0));
    queue->add(PendingWorkQueue::kAnimalJob, 4, tagDWORDTime(2013, 5, 10, 9, 0, 0));
    queue->push(DoUpgradeEvent(30));
    // The request names the kind and the target: workshop 4's job is kind 2 on animal 1.
    EXPECT_EQ(events.named("FinishNowRequest"), Lines{"FinishNowRequest 2 1"}) << "the 09:00 job";
    // One action is held at a time, so 31 takes the place of 30.
    queue->push(DoUpgradeEvent(31));
    GameEventBus::instance()->post(JobFinishedEvent(1, 1));
    GameEventBus::instance()->post(JobFinishedEvent(2, 3));
    EXPECT_TRUE(events.named("DoUpgrade").empty()) << "neither kind nor object matches both";
    GameEventBus::instance()->post(JobFinishedEvent(2, 1));
    EXPECT_EQ(events.named("DoUpgrade"), Lines{"DoUpgrade 31"}) << "only the second fires";
    GameEventBus::instance()->post(JobFinishedEvent(2, 1));
    EXPECT_EQ(events.named("DoUpgrade").size(), 1u) << "once";
    EXPECT_FALSE(queue->holdsAction());
}

TEST_F(PendingWorkQueueTest, ADeclinedBoxDropsTheAction) {
    queue->add(PendingWorkQueue::kBuildingJob, 2, tagDWORDTime(2013, 5, 10, 10, 0, 0));
    queue->push(StartHuntEvevt(1));
    GameEventBus::instance()->post(FinishNowResultEvent(99, 1, 1));
    EXPECT_TRUE(queue->holdsAction()) << "a paid box waits for the finished job";
    GameEventBus::instance()->post(FinishNowResultEvent(99, 0, 1));
    EXPECT_FALSE(queue->holdsAction());
    // Workshop 2 builds storage 3, so this is the very job awaited and would fire an action still
    // held.
    GameEventBus::instance()->post(JobFinishedEvent(1, 3));
    EXPECT_TRUE(events.named("StartHunt").empty());
}

TEST_F(PendingWorkQueueTest, WithoutRunningJobsAPushOnlyKeepsTheAction) {
    queue->push(DoUpgradeEvent(5));
    EXPECT_TRUE(queue->holdsAction());
    EXPECT_TRUE(events.named("FinishNowRequest").empty());
    queue->setHudFlag(1, true);
    queue->reset();
    EXPECT_FALSE(queue->holdsAction());
    EXPECT_FALSE(queue->hudFlag(1));
    EXPECT_EQ(queue->pendingKind(), 0);
}

TEST_F(PendingWorkQueueTest, AddingAQueuedKeyTraps) {
    queue->add(PendingWorkQueue::kBuildingJob, 2, tagDWORDTime(2013, 5, 10, 10, 0, 0));
    // Keys are unique across kinds: one workshop cannot have a building job and a hunt at once.
    EXPECT_TRAPS(queue->add(PendingWorkQueue::kAnimalJob, 2, tagDWORDTime(2013, 5, 10, 9, 0, 0)));
}

}  // namespace
