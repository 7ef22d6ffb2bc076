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
#include "tests/game/world/UnitViewsTest.h"
#include "tests/support/FrameStepper.h"

namespace {

using cc_engine::cc_unit;

// Bodies with the states the behaviours set; the tower turns a barrel (tag 11), the idler
// fidgets ("lei").
const char* const kSequences = R"(
sequence 0 std_0 1
sequence 1 lei_2 1
sequence 2 rdy_0 1
sequence 3 work_0 1
sequence 4 stop_0 1
sequence 5 run_0 1
autoplay 0
)";
const char* const kTowerLayout = R"(
node UnitSprite {
  spriteFrame displayFrame "" "red.png"
  node CCSprite { integer tag 11  spriteFrame displayFrame "" "red.png" }
}
)";
const char* const kIdlerLayout = R"(node UnitSprite { spriteFrame displayFrame "" "red.png" })";
constexpr int32_t kTowerUnit = 206;
constexpr int32_t kIdlerUnit = 209;
// The tower, the idler, and a gold mine (207) and a lobby (208) for the village's building
// table.
const char* const kUnitRows = R"(
  <unit id="206" type="1" can_attack="0" hp_max="100" building_width="3" building_height="3"
        size="3" view="unit/tower.ccbi"/>
  <unit id="207" type="0" can_attack="0" hp_max="100" building_width="3" building_height="3"
        size="3" view="unit/tower.ccbi"/>
  <unit id="208" type="0" can_attack="0" hp_max="100" building_width="4" building_height="4"
        size="4" view="unit/tower.ccbi"/>
  <unit id="209" type="0" can_attack="0" hp_max="100" building_width="2" building_height="2"
        size="2" view="unit/idler.ccbi"/>
)";

constexpr int16_t kGoldMine = 2;
constexpr int16_t kLobby = 1;
// Frames of 1/30 s: long enough to cover many turns and pauses in few frames.
constexpr float kFrame = 1.0f / 30;

class UnitBehaviours : public UnitViewsTest {
protected:
    void SetUp() override {
        UnitViewsTest::SetUp();
        writeLayout("unit/tower.ccbi", std::string(kSequences) + kTowerLayout);
        writeLayout("unit/idler.ccbi", std::string(kSequences) + kIdlerLayout);
        resources.write("config/BuildingUnit.xml", R"(<rows>
  <row id="1" type="2" level="1" ins_id="0" unit_type_id="207"/>
  <row id="2" type="1" level="3" ins_id="0" unit_type_id="208"/>
</rows>
)");
        loadTables(kUnitRows);
    }
};

// Outside the village (here in an attack) the views' behaviours find no village.
class UnitBehavioursInBattle : public UnitBehaviours {
protected:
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
    HeroManager::instance()->addHero(3);
    HeroManager::instance()->findHero(3)->upgradeTime = tagDWORDTime::fromValue(1);
    s_building_info altar = s_building_info::make(1, 1, 16, 0, 0);
    altar.level = 1;
    EXPECT_TRUE(work->isWorking(altar)) << "an altar while a hero upgrades";
    HeroManager::instance()->reset();
}

// The village scene runs; its layer's own world holds the units, so that their views find the
// village and, for buildings it registers, the player's records.
class UnitBehavioursInVillage : public UnitBehaviours {
protected:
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
        PlayerState::instance()->buildings()[id] = record;
        return viewOf(layer->createBuildingUnit(static_cast<int32_t>(id), kind, level, cell, 0));
    }
    // A unit that no record stands behind.
    UnitView* place(int32_t unitInfo) {
        return viewOf(layer->world().place_building(2, unitInfo, {20, 20}, false));
    }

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
        for (int i = 0; i < 12 / kFrame; ++i) {
            frames->step();
            ASSERT_EQ(body->state(), kUnitStateRun) << "no fidget while running";
        }
        unit->setAnimState(kUnitStateStand, 0, true);
        int steps = 0;
        while (body->state() != kUnitStateIdle && steps < 10 / kFrame) {
            frames->step();
            ++steps;
        }
        const float pause = steps * kFrame;
        EXPECT_GE(pause, 3.0f - kFrame) << seed;
        EXPECT_LE(pause, 7.0f + kFrame) << seed;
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
        if (run.step == 0) {
            EXPECT_LE(seconds, 5.0f + kFrame) << "rest " << i;
            continue;
        }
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
    PlayerState::instance()->findBuilding(1)->upgradeStart = tagDWORDTime::fromValue(1);
    frames->step();
    EXPECT_EQ(mine->animState(), kUnitStateStop) << "upgrading";

    // The lobby's behaviour has ended: a later state stays.
    lobby->setAnimState(kUnitStateStand, 0, false);
    frames->step(3);
    EXPECT_EQ(lobby->animState(), kUnitStateStand);
}

}  // namespace
