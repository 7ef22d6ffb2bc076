/*
 * Runs the idle, barrel and work behaviours against a tower placed in an attack, where they must
 * do nothing and end in their first frame. The fixture attaches the view and adds the tower; two
 * tests let frames pass, and the others create a behaviour without running it, to read its first
 * plan or to ask its working test directly.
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

class UnitBehavioursInBattle : public UnitBehaviours {
protected:
    // The base set-up writes the layouts and tables that the tower needs, so it runs first; the
    // tower is added after attach(), since its view is looked up straight away.
    void SetUp() override {
        UnitBehaviours::SetUp();
        attach();
        tower = view->findUnitView(add(2, kTowerUnit, 700, 600));
    }

    UnitView* tower = nullptr;
};

TEST_F(UnitBehavioursInBattle, NothingFidgetsOrTurnsAndNoBuildingStateIsSet) {
    UnitSprite* body = tower->body();
    frames->step(300);
    EXPECT_EQ(body->barrelAngle(), 0) << "the barrel never turned";
    EXPECT_NE(body->state(), kUnitStateIdle) << "nothing fidgeted";
    EXPECT_EQ(tower->animState(), -1) << "the work behaviour found no record and set nothing";
}

// The test holds one reference to each action: retain() adds it to the autoreleased behaviour,
// while copy() already returns an owned object. runAction adds the manager's reference, and the
// frame drops it again along with the autoreleased one, so a count of 1 proves that nobody else
// keeps the action. The duration stays 1 although the action ends at once.
TEST_F(UnitBehavioursInBattle, EachBehaviourEndsInItsFirstFrameAndACopyServesTheSameView) {
    UnitSprite* body = tower->body();
    body->stopAllActions();
    frames->step();  // the frame's autoreleased objects are gone: counts below are exact
    for (int kind = 0; kind < 3; ++kind) {
        CCActionInterval* behaviour =
            kind == 0   ? static_cast<CCActionInterval*>(IdleBehavior::create(tower))
            : kind == 1 ? static_cast<CCActionInterval*>(BarrelIdleBehavior::create(tower))
                        : static_cast<CCActionInterval*>(WorkUnitBehavior::create(tower));
        behaviour->retain();
        CCActionInterval* copy = static_cast<CCActionInterval*>(behaviour->copy());
        for (CCActionInterval* action : {behaviour, copy}) {
            body->runAction(action);
            EXPECT_FALSE(action->isDone()) << kind;
            EXPECT_EQ(action->getDuration(), 1.0f) << kind;
            frames->step();
            EXPECT_TRUE(action->isDone()) << kind;
            EXPECT_EQ(action->retainCount(), 1u) << kind << ": the action manager let it go";
            action->release();
        }
    }
}

TEST_F(UnitBehavioursInBattle, TheFirstBarrelTurnIsPlannedAtOnceWithinTheConfiguredBounds) {
    writeClientConfig(R"(
  <option name="pt_idle_think_max" value="1"/>
  <option name="pt_idle_speed_min" value="10"/>
  <option name="pt_idle_speed_max" value="20"/>
  <option name="pt_idle_time_min" value="3"/>
  <option name="pt_idle_time_max" value="4"/>
)");
    for (unsigned int seed : {1u, 2u, 3u, 4u, 5u}) {
        std::srand(seed);
        // create() alone has to draw the first plan, as the behaviour is never run. The turn ends
        // at 3 to 4, the next thought follows at most 1 later, and the speed may have either sign,
        // hence fabs.
        BarrelIdleBehavior* barrel = BarrelIdleBehavior::create(tower);
        EXPECT_GE(barrel->turnEnd(), 3.0f) << seed;
        EXPECT_LE(barrel->turnEnd(), 4.0f) << seed;
        EXPECT_GE(barrel->nextThink(), barrel->turnEnd()) << seed;
        EXPECT_LE(barrel->nextThink(), barrel->turnEnd() + 1.0f) << seed;
        EXPECT_GE(std::fabs(barrel->speed()), 10.0f) << seed;
        EXPECT_LE(std::fabs(barrel->speed()), 20.0f) << seed;
    }
}

// The working test by kind, level, upgrade and the building's own state; the gold mine's fill
// comes from the view's fill provider, as the village gives it.
TEST_F(UnitBehavioursInBattle, WhetherABuildingWorks) {
    WorkUnitBehavior* work = WorkUnitBehavior::create(tower);
    float fill = 0;
    // The provider reads fill by reference, so each row sets the share just before it asks. No
    // frame is stepped here, so the autoreleased behaviour stays alive throughout.
    tower->setFillProvider([&fill] { return fill; });
    struct Case {
        int16_t kind;
        int16_t level;
        bool upgrading;
        int32_t worker;
        float fill;
        bool working;
        const char* what;
    };
    const Case cases[] = {
        {2, 1, false, -1, 0.5f, true, "a gold mine that is not full"},
        {2, 1, false, -1, 1.0f, false, "a full gold mine"},
        {2, 1, true, -1, 0.5f, false, "an upgrading gold mine"},
        {2, 0, false, -1, 0.0f, false, "a gold mine under construction"},
        {5, 3, false, -1, 0.99f, true, "a logging camp below full"},
        {6, 3, false, -1, 1.2f, false, "a wood storage over full"},
        {11, 1, false, 7, 0.0f, true, "a workshop with a target"},
        {11, 1, false, -1, 0.0f, false, "an idle workshop"},
        {9, 2, false, -1, 0.0f, false, "an armory never works"},
        {1, 2, false, -1, 0.0f, false, "a lobby never works"},
        {16, 1, false, -1, 0.0f, false, "an altar while no hero upgrades"},
    };
    for (const Case& c : cases) {
        s_building_info record = s_building_info::make(1, 1, c.kind, 0, 0);
        record.level = c.level;
        record.worker = c.worker;
        if (c.upgrading) record.upgradeStart = tagDWORDTime::fromValue(1);
        fill = c.fill;
        EXPECT_EQ(work->isWorking(record), c.working) << c.what;
    }
    // The altar depends on the hero manager and not on its record: the same kind at the same level
    // gave false above. The manager is shared by the whole program, so it is reset for the tests
    // that follow.
    HeroManager::instance()->addHero(3);
    HeroManager::instance()->findHero(3)->upgradeTime = tagDWORDTime::fromValue(1);
    s_building_info altar = s_building_info::make(1, 1, 16, 0, 0);
    altar.level = 1;
    EXPECT_TRUE(work->isWorking(altar)) << "an altar while a hero upgrades";
    HeroManager::instance()->reset();
}

}  // namespace
