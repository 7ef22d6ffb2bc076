/*
 * Checks gathering plants from the village ground: loading the list, reporting placements, paying,
 * drawing rewards and finishing. Each test delivers a plant list, then triggers the work by
 * posting events on the bus or calling the manager. It checks the outcome in the client state, in
 * the requests sent and in the recorded event lines. Rewards come from a seeded generator, so a
 * test repeats the same draws with a second generator to know the expected amounts.
 */
#include "game/data/GroundItemManager.h"

#include <gtest/gtest.h>

#include "game/data/RandomGenerator.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "tests/game/data/WorkshopVillage.h"

namespace {

using Lines = std::vector<std::string>;
using Fields = std::vector<uint32_t>;

// Plants of the fixture: 1 a tree (100 gold, 30 s, 10 to 50 wood and 0 to 3 diamonds), 2 a
// stone (20 meat, 60 s, reward type 2 of 5 to 9, exactly 2 diamonds), 3 a gem (free, 10 s,
// 4 diamonds, diamond bounds below zero).
class GroundItemManagerTest : public WorkshopVillage {
protected:
    // Steps frames until the once-a-second check has run.
    void tickOnce() { frames->step(61); }
};

// A count that disagrees with the bytes drops the whole list, including the two records that could
// be read. The failure does not stick, as the next well-formed list loads normally.
TEST_F(GroundItemManagerTest, APlantListThatDoesNotHoldItsCountIsDropped) {
    Bytes list = plantList({plant(1, 1, 100), plant(2, 2, 200)});
    list[8] = 3;  // three records claimed, two sent
    deliver({list});
    EXPECT_FALSE(plants->loaded());
    EXPECT_TRUE(plants->plants().empty());
    deliver({plantList({plant(1, 1, 100)})});
    EXPECT_TRUE(plants->loaded());
    EXPECT_EQ(plants->plants().size(), 1u);
}

TEST_F(GroundItemManagerTest, PlacementsAreReportedOnceEveryUnplacedPlantHasACell) {
    // A cell of -1 means not placed yet, so plants 1 and 3 count and plant 2 at cell 300 does not.
    deliver({plantList({plant(1, 1, -1), plant(2, 2, 300), plant(3, 3, -1)})});
    EXPECT_EQ(plants->unplaced(), 2);
    // The list again (a login run twice): counted anew, not on top of the first count.
    deliver({plantList({plant(1, 1, -1), plant(2, 2, 300), plant(3, 3, -1)})});
    EXPECT_EQ(plants->unplaced(), 2);
    mark();
    // The first assignment is held back because plant 1 still has no cell. The second brings the
    // count to zero and sends both in one request, in the order they were assigned: 3, 3, 600 and
    // then 1, 1, 500, each as id, type and cell.
    GameEventBus::instance()->post(GroundItemAssignEvent(3, 600));
    GameEventBus::instance()->post(GroundItemAssignEvent(1, 500));
    GameEventBus::instance()->post(GroundItemAssignEvent(2, 700));  // none unplaced: at once
    GameEventBus::instance()->post(GroundItemAssignEvent(99, 1));   // unknown: ignored
    const std::vector<Bytes> requests = sent(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(fields(requests[0]),
              std::make_pair(idOf("NET_SIC_update_plant"), Fields{3, 3, 600, 1, 1, 500}));
    EXPECT_EQ(fields(requests[1]).second, (Fields{2, 2, 700}));
    EXPECT_EQ(plants->unplaced(), 0);
}

TEST_F(GroundItemManagerTest, GatheringPaysSendsAndEndsWithTheDrawsInOrder) {
    deliver({plantList({plant(1, 1, 400)})});
    mark();
    GameEventBus::instance()->post(DoCollectAfterBuyRes(1));
    EXPECT_EQ(plants->find(1)->worker, 11);
    // The tree's price of 100 leaves 700 of the 800 gold.
    EXPECT_EQ(resources->gold(), 700);
    EXPECT_EQ(plants->timerState(1).secondsLeft, 30);
    EXPECT_EQ(plants->finishNowPrice(1), 1);
    std::vector<int32_t> running;
    plants->runningPlants(running);
    EXPECT_EQ(running, std::vector<int32_t>{1});

    // A second generator with the same seed predicts the rewards. The wood must be drawn before
    // the diamonds, since a swapped order would give each the other's random value.
    RandomGenerator expected;
    expected.seed(kPlantSeed);
    const int32_t wood = expected.next(10, 50);
    const int32_t diamonds = expected.next(0, 3);
    // Advancing the clock by the full 30 seconds makes the gathering due, and the frames that
    // follow let the periodic check notice it.
    advance(30);
    tickOnce();
    EXPECT_EQ(state->rngPlants().draws(), 2u);
    const std::vector<Bytes> requests = sent(2);
    ASSERT_EQ(requests.size(), 2u);
    // The fields are workshop 11, plant 1, and the pair of storage 3 with the 100 gold taken from
    // it.
    EXPECT_EQ(fields(requests[0]),
              std::make_pair(idOf("NET_SIC_gather_plant"), Fields{11, 1, 3, 100}));
    EXPECT_EQ(fields(requests[1]), std::make_pair(idOf("NET_SIC_gather_plant_end"),
                                                  Fields{11, 1, static_cast<uint32_t>(wood),
                                                         static_cast<uint32_t>(diamonds), 0, 1, 4,
                                                         static_cast<uint32_t>(wood)}));
    Lines floating = {"FloatingNumber " + std::to_string(wood) + " 1 1 3"};
    // The range 0 to 3 includes zero, and a zero draw shows no floating number, so the expected
    // list depends on the draw.
    if (diamonds != 0) floating.push_back("FloatingNumber " + std::to_string(diamonds) + " 3 1 3");
    EXPECT_EQ(events.named("FloatingNumber"), floating);
    EXPECT_EQ(events.named("ItemBusy"), (Lines{"ItemBusy 1 1", "ItemBusy 1 0"}));
    EXPECT_EQ(events.named("ItemRemoved"), Lines{"ItemRemoved 1"});
    EXPECT_EQ(plants->find(1)->present, 0);
    EXPECT_EQ(state->findBuilding(11)->worker, -1);
    EXPECT_TRUE(queue->jobs().empty());
}

TEST_F(GroundItemManagerTest, ANothingRewardIsReportedAndAnEmptyStoreSendsAZeroedPair) {
    deliver({plantList({plant(2, 2, 400)})});
    mark();
    plants->requestGather(2);  // paid with meat: no storage pair
    EXPECT_EQ(resources->meat(), 980);
    RandomGenerator expected;
    expected.seed(kPlantSeed);
    const int32_t amount = expected.next(5, 9);
    advance(60);
    tickOnce();
    EXPECT_EQ(state->rngPlants().draws(), 1u) << "equal diamond bounds draw nothing";
    const std::vector<Bytes> requests = sent(2);
    ASSERT_EQ(requests.size(), 2u);
    // The second request has 8 fields of 4 bytes in 40 bytes, which leaves 8 bytes ahead of the
    // fields. The 16 bytes here therefore hold just two fields, without the storage pair that a
    // gold payment adds.
    EXPECT_EQ(requests[0].size(), 16u);
    ASSERT_EQ(requests[1].size(), 40u);
    EXPECT_EQ(fields(requests[1]).second,
              (Fields{11, 2, static_cast<uint32_t>(amount), 2, 0, 1, 0, 0}));
    // Only the 2 diamonds float; the reward of type 2 is reported in the request but not shown.
    EXPECT_EQ(events.named("FloatingNumber"), Lines{"FloatingNumber 2 3 2 3"});
}

TEST_F(GroundItemManagerTest, FinishingNowPaysTheTimePriceInDiamonds) {
    deliver({plantList({plant(3, 3, 400)})});
    GameEventBus::instance()->post(CollectPlant(3));
    mark();
    GameEventBus::instance()->post(FinishNowResultEvent(3, 1, 6));
    EXPECT_EQ(state->record().diamonds(), 99) << "10 s left cost the least price";
    EXPECT_EQ(events.named("JobFinished"), Lines{"JobFinished 6 3"});
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    // The fifth field is 1 here and 0 when the time simply ran out. The last two are zero because
    // no storage received anything.
    EXPECT_EQ(fields(requests[0]).second, (Fields{11, 3, 4, 0, 1, 1, 0, 0}));
    EXPECT_EQ(events.named("FloatingNumber"), Lines{"FloatingNumber 4 3 3 3"})
        << "diamond rewards are shown, not counted; bounds below zero yield nothing";
}

TEST_F(GroundItemManagerTest, AGatheringThatCannotBePaidTakesNoWorkshop) {
    deliver({plantList({plant(1, 1, 400)})});
    // The total is recomputed after the store is changed by hand, so the manager sees 50 gold
    // against a price of 100.
    state->findBuilding(3)->gold = 50;
    resources->recomputeGold();
    GameEventBus::instance()->post(CollectPlant(1));
    GameEventBus::instance()->post(CollectPlant(42));  // unknown: ignored
    EXPECT_EQ(plants->find(1)->worker, -1);
    EXPECT_EQ(state->findBuilding(11)->worker, -1);
    EXPECT_FALSE(plants->timerState(1).running);
    EXPECT_EQ(events.named("Notice"), Lines{"Notice gold_not_enough 0"});
}

TEST_F(GroundItemManagerTest, WithEveryWorkshopBusyAGatheringWaits) {
    deliver({plantList({plant(1, 1, 400)})});
    for (uint32_t id : {11u, 12u}) {
        // Both workshops are given a worker and a job, so none is free for the plant.
        state->findBuilding(id)->worker = 99;
        state->findBuilding(id)->jobKind = 4;
    }
    GameEventBus::instance()->post(CollectPlant(1));
    EXPECT_TRUE(queue->holdsAction());
    // The gold is still whole, so a waiting gathering has not been charged.
    EXPECT_EQ(resources->gold(), 800);
}

}  // namespace
