#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/CCTouchDispatcher.h"
#include "game/sim/cc_map.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/world/MapTouchLogicImpl.h"
#include "tests/game/village/VillageViewTest.h"

namespace {

class VillageFrames : public VillageViewTest {
protected:
    void SetUp() override {
        VillageViewTest::SetUp();
        addBuilding(1, PlayerState::kLobby, 1, 10, 10);
    }
    int32_t tick() const { return village->world().map().tick(); }
    bool dispatching() const { return director->getTouchDispatcher()->isDispatchEvents(); }
};

TEST_F(VillageFrames, TheWorldRunsWholeTicksOfTheElapsedTimeWithoutCatchingUpTimeAway) {
    ASSERT_NE(enter(), nullptr);
    ASSERT_EQ(tick(), 0);
    frames->step();  // the first update runs tick 0 only
    EXPECT_EQ(tick(), 1);
    EXPECT_DOUBLE_EQ(village->elapsed(), static_cast<double>(1.0f / 60));
    frames->stepBy(0.1f);
    EXPECT_EQ(tick(), 4);
    frames->stepBy(5.0f);  // a long frame catches up at once
    EXPECT_EQ(tick(), 171);
    // Summed in double precision: a float sum drifts, and after days it stops growing.
    EXPECT_DOUBLE_EQ(village->elapsed(),
                     static_cast<double>(1.0f / 60) + static_cast<double>(0.1f) + 5.0);
    EXPECT_LE(tick() * 30.0 - village->elapsed() * 1000.0, 30.0);

    // Away from the village nothing runs, and nothing is caught up on return.
    director->replaceScene(CCScene::create());
    frames->step();
    frames->stepBy(60.0f);
    const double elapsed = village->elapsed();
    director->replaceScene(scene);
    frames->step();
    frames->step();
    EXPECT_NEAR(village->elapsed(), elapsed + 1.0 / 60, 1e-6);
    EXPECT_LE(tick(), 172);
}

TEST_F(VillageFrames, TouchesWaitForTheStepAfterEnteringAndASecondFingerIsRefused) {
    ASSERT_NE(enter(), nullptr);
    EXPECT_TRUE(village->touchDispatchPending());
    EXPECT_FALSE(dispatching());
    const CCPoint first(40, 30), second(60, 30);
    touches->down(1, first);
    EXPECT_EQ(village->touchLogic()->touch1, nullptr) << "a touch reached the village early";
    touches->cancelAll();

    frames->step();  // the delayed step
    EXPECT_FALSE(village->touchDispatchPending());
    EXPECT_TRUE(dispatching());
    touches->down(1, first);
    EXPECT_NE(village->touchLogic()->touch1, nullptr);
    touches->down(2, second);
    EXPECT_EQ(village->touchLogic()->touch2, nullptr) << "the second finger made a pinch";
    touches->cancelAll();
    EXPECT_EQ(village->touchLogic()->touch1, nullptr);
}

TEST_F(VillageFrames, LeavingBeforeTheDelayedStepTurnsTouchesBackOn) {
    ASSERT_NE(enter(), nullptr);
    ASSERT_FALSE(dispatching());
    leave();  // the village exits before its next action step
    EXPECT_TRUE(dispatching());
}

}  // namespace
