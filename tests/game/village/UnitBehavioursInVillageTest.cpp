/*
 * Puts units and buildings into a running village scene and watches how their behaviours change
 * animation states and barrel angles over time. The fixture hands a GameScene to the director and
 * takes its layer; the tests then create units through that layer and read the view or its body
 * sprite after stepping frames of kFrame seconds. Durations are counted in whole frames, so the
 * time bounds allow one frame of slack. Tests that depend on random draws seed std::rand first,
 * which keeps their runs repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/CCActionManager.h"
#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/data/s_building_info.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_unit.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/world/BarrelIdleBehavior.h"
#include "game/world/IdleBehavior.h"
#include "game/world/SceneView.h"
#include "game/world/UnitSprite.h"
#include "game/world/UnitView.h"
#include "game/world/WorkUnitBehavior.h"
#include "tests/game/world/UnitBehavioursTest.h"
#include "tests/support/FrameStepper.h"

namespace {

using cc_engine::cc_unit;

// The village scene runs; its layer's own world holds the units, so that their views find the
// village and, for buildings it registers, the player's records.
class UnitBehavioursInVillage : public UnitBehaviours {
protected:
    // The order matters: the director takes up the replaced scene in the step that follows, and
    // the tests rely on a village that already runs.
    void SetUp() override {
        UnitBehaviours::SetUp();
        village = GameScene::create();
        director->replaceScene(village);
        frames.emplace(kFrame);
        frames->step();
        layer = village->getView();
    }
    void TearDown() override {
        // The village's world goes before the unit records it points into.
        director->replaceScene(CCScene::create());
        // The switch to the empty scene happens in this step, so the player's records and the base
        // fixture must not be cleared before it.
        frames->step();
        PlayerState::instance()->reset();
        UnitBehaviours::TearDown();
    }

    UnitView* viewOf(cc_unit* unit) const { return layer->sceneView()->findUnitView(unit); }
    // A building of the player's with its unit in the village.
    UnitView* building(uint32_t id, int16_t kind, int16_t level,
                       cc_engine::cc_point<int32_t> cell) {
        s_building_info record = s_building_info::make(id, 1, kind, 0, 0);
        record.level = level;
        // The record goes in before the unit is created, under the id handed to
        // createBuildingUnit, so that the new view can find it.
        PlayerState::instance()->buildings()[id] = record;
        return viewOf(layer->createBuildingUnit(static_cast<int32_t>(id), kind, level, cell, 0));
    }
    // A unit that no record stands behind.
    UnitView* place(int32_t unitInfo) {
        // The cell is fixed at (20, 20), so a test can place one such unit without a clash.
        return viewOf(layer->world().place_building(2, unitInfo, {20, 20}, false));
    }

    // Both pointers are borrowed from the running scene and hold from SetUp until TearDown
    // replaces that scene.
    GameScene* village = nullptr;
    GameView* layer = nullptr;
};

TEST_F(UnitBehavioursInVillage, AStandingUnitFidgetsThreeToSevenSecondsAfterItStopsRunning) {
    UnitView* unit = place(kIdlerUnit);
    UnitSprite* body = unit->body();
    std::vector<float> pauses;
    for (unsigned int seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::srand(seed);
        unit->setAnimState(kUnitStateRun, 0, true);
        // Twelve seconds of running outlast the longest pause of 7 s, so a wait that went on
        // counting during the run would show up here.
        for (int i = 0; i < 12 / kFrame; ++i) {
            frames->step();
            ASSERT_EQ(body->state(), kUnitStateRun) << "no fidget while running";
        }
        unit->setAnimState(kUnitStateStand, 0, true);
        int steps = 0;
        // The limit of 10 s turns a fidget that never comes into a failed upper bound instead of
        // an endless loop.
        while (body->state() != kUnitStateIdle && steps < 10 / kFrame) {
            frames->step();
            ++steps;
        }
        const float pause = steps * kFrame;
        EXPECT_GE(pause, 3.0f - kFrame) << seed;
        EXPECT_LE(pause, 7.0f + kFrame) << seed;
        // The fidget is played by the body sprite alone, which is why the two states differ at
        // this point.
        EXPECT_EQ(unit->animState(), kUnitStateStand) << "the view keeps its own state";
        pauses.push_back(pause);
    }
    EXPECT_NE(pauses.front(), pauses.back()) << "the pause is drawn";
}

// A turn is a run of frames in which the barrel moves by the same step; a rest is a run in
// which it stands still.
TEST_F(UnitBehavioursInVillage, ABarrelTurnsAtOnceThenTurnsAndRestsWithinTheBounds) {
    std::srand(7);
    UnitView* unit = place(kTowerUnit);
    UnitSprite* body = unit->body();
    // A stretch of consecutive frames with the same change of angle; step is the change per frame,
    // 0 for a rest.
    struct Run {
        float step;
        int frames;
    };
    std::vector<Run> runs;
    float angle = body->barrelAngle();
    for (int i = 0; i < 60 / kFrame; ++i) {
        frames->step();
        const float step = body->barrelAngle() - angle;
        angle = body->barrelAngle();
        if (step != 0) {
            EXPECT_EQ(body->state(), kUnitStateReady);
            EXPECT_EQ(body->direction(), UnitView::directionOfAngle(angle));
        }
        // Differences of successive angles carry rounding noise, so steps less than 0.001 apart
        // count as one run.
        if (!runs.empty() && std::fabs(runs.back().step - step) < 1e-3f)
            ++runs.back().frames;
        else
            runs.push_back({step, 1});
    }
    ASSERT_GT(runs.size(), 6u) << "several turns in a minute";
    EXPECT_NE(runs.front().step, 0) << "the first turn starts in the first frame";
    bool positive = false, negative = false;
    // The last run may be cut short by the end of the minute.
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        const Run& run = runs[i];
        const float seconds = run.frames * kFrame;
        // The exact comparison works because a resting barrel keeps its angle, and equal floats
        // subtract to exactly 0.
        if (run.step == 0) {
            EXPECT_LE(seconds, 5.0f + kFrame) << "rest " << i;
            continue;
        }
        // Turns the change per frame back into a speed per second: with frames of 1/30 s, a step
        // of 1.5 would be 45, the lower bound.
        const float speed = std::fabs(run.step) / kFrame;
        EXPECT_GE(speed, 45.0f - 0.1f) << "turn " << i;
        EXPECT_LE(speed, 180.0f + 0.1f) << "turn " << i;
        EXPECT_GE(seconds, 0.5f - kFrame) << "turn " << i;
        EXPECT_LE(seconds, 2.0f + kFrame) << "turn " << i;
        (run.step > 0 ? positive : negative) = true;
    }
    EXPECT_TRUE(positive && negative) << "both senses of turning";
}

TEST_F(UnitBehavioursInVillage, AGoldMineWorksUntilFullOrUpgradingAndALobbyStopsOnce) {
    UnitView* mine = building(1, kGoldMine, 1, {10, 10});
    UnitView* lobby = building(2, kLobby, 3, {20, 10});
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(lobby, nullptr);
    float fill = 0.5f;
    // The provider captures fill by reference, so each later assignment to fill is what the mine
    // reads in the next frame.
    mine->setFillProvider([&fill] { return fill; });
    frames->step();
    EXPECT_EQ(mine->animState(), kUnitStateWork);
    EXPECT_EQ(lobby->animState(), kUnitStateStop);

    fill = 1.0f;
    frames->step();
    EXPECT_EQ(mine->animState(), kUnitStateStop) << "full";
    fill = 0.2f;
    frames->step();
    EXPECT_EQ(mine->animState(), kUnitStateWork);
    // The fill is still 0.2, at which the mine was working a moment ago, so the stop that follows
    // can come from the upgrade alone.
    PlayerState::instance()->findBuilding(1)->upgradeStart = tagDWORDTime::fromValue(1);
    frames->step();
    EXPECT_EQ(mine->animState(), kUnitStateStop) << "upgrading";

    // The lobby's behaviour has ended: a later state stays.
    lobby->setAnimState(kUnitStateStand, 0, false);
    // Three frames give a behaviour that was still alive the chance to set the stop state again.
    frames->step(3);
    EXPECT_EQ(lobby->animState(), kUnitStateStand);
}

}  // namespace
