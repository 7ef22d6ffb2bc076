/*
 * Checks the store cards that sell ground skins: the countdown on the skin in use, when it can be
 * picked again, and when the plain ground is offered. The fixture replaces the local clock with
 * its own time; a test moves that time and steps a frame, after which the card shows the new
 * remainder. Presses are judged by the collected pick events.
 */
#include "game/ui/GroundSkinGoodsBtn.h"

#include <gtest/gtest.h>

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/data/ServerClock.h"
#include "game/foundation/VillageEvents.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/ui/UIHelpers.h"
#include "tests/game/ui/StoreTest.h"

namespace {

class GroundSkinGoods : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        now = start;
        ServerClock::instance()->setLocalClock([this] { return now; });
    }
    void TearDown() override {
        // The clock function captures this fixture, so it is taken out before the fixture goes
        // away.
        ServerClock::instance()->setLocalClock(nullptr);
        StoreTest::TearDown();
    }
    // Counts from start, not from the current time, so calls do not add up: 3600 and then 86400
    // gives 86400 seconds after start.
    void advance(uint32_t seconds) { tagDWORDTime::addSeconds(now, start, seconds); }
    static void press(GroundSkinGoodsBtn* card) {
        card->getControl()->sendActionsForControlEvents(CCControlEventTouchUpInside);
    }

    tagDWORDTime start{2026, 5, 1, 12, 0, 0};
    tagDWORDTime now;
    Posted<PickBuildingModeEvent> picks;
};

TEST_F(GroundSkinGoods, TheSkinInUseCountsDownGreyAndIsPickedAgainFromItsEnd) {
    state->setLandGoodsId(80001);
    state->setLandBoughtAt(start);
    StoreLayer* store = open(5);
    ASSERT_NE(store, nullptr);
    auto* snow = card<GroundSkinGoodsBtn>(store, 80001);
    ASSERT_NE(snow, nullptr);
    EXPECT_TRUE(snow->isGray());
    // No time has passed since the purchase, so the full day of 86400 seconds remains.
    EXPECT_EQ(std::string(snow->costTimeLabel()->getString()), UIHelpers::formatDuration(86400));

    advance(3600);
    const int writes = snow->timeWrites();
    frames->step();
    frames->step();
    // 86400 less the 3600 that have passed leaves 82800.
    EXPECT_EQ(std::string(snow->costTimeLabel()->getString()), UIHelpers::formatDuration(82800));
    EXPECT_EQ(snow->timeWrites(), writes + 1);  // the second frame changed nothing
    press(snow);
    EXPECT_TRUE(picks.list.empty());

    // From the end of its time on, bright at 0 and never below it.
    for (uint32_t seconds : {86400u, 90000u}) {
        // The second value lies 3600 seconds past the end, where a plain subtraction would fall
        // below zero.
        advance(seconds);
        frames->step();
        EXPECT_FALSE(snow->isGray()) << seconds;
        EXPECT_EQ(std::string(snow->costTimeLabel()->getString()), UIHelpers::formatDuration(0));
    }
    press(snow);
    ASSERT_EQ(picks.list.size(), 1u);
    // The skin has run out, so the event reports none in use although the state still names 80001.
    EXPECT_EQ(picks.list[0].skinInUse, 0);
    EXPECT_EQ(picks.list[0].goodsId, 80001);
    EXPECT_EQ(openedStore(), nullptr);
}

TEST_F(GroundSkinGoods, ThePlainGroundIsListedOnlyWhileAnotherSkinIsInUse) {
    StoreLayer* store = open(5);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->cardOf(80002), nullptr);
    auto* snow = card<GroundSkinGoodsBtn>(store, 80001);
    ASSERT_NE(snow, nullptr);
    EXPECT_FALSE(snow->isGray());
    press(snow);
    ASSERT_EQ(picks.list.size(), 1u);
    EXPECT_EQ(picks.list[0].skinInUse, 0);

    state->setLandGoodsId(80001);
    state->setLandBoughtAt(start);
    // Picking a skin closed the store, so it is opened anew, now with the changed state.
    store = open(5);
    ASSERT_NE(store, nullptr);
    auto* plain = card<GroundSkinGoodsBtn>(store, 80002);
    ASSERT_NE(plain, nullptr);
    press(plain);
    ASSERT_EQ(picks.list.size(), 2u);
    // The clock still stands at the time of purchase, so 80001 is running and is reported as the
    // skin being replaced.
    EXPECT_EQ(picks.list[1].skinInUse, 80001);
    EXPECT_EQ(picks.list[1].goodsId, 80002);
}

}  // namespace
