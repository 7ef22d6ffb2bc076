/*
 * Runs workers, camp soldiers, wandering animals, heroes and farmers through their idle, walk and
 * work actions, with the battle flag off. Each test adds units to its own world, steps the map a
 * counted number of ticks and checks position, pose and the type of the current action. Where a
 * unit installs its own action, that can take a step of its own before the action first runs, so
 * the tick counts must allow for it. Wander points and work places come from callbacks the tests
 * supply, which also lets them count how often a unit asks.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/sim/cc_action_build.h"
#include "game/sim/cc_action_move.h"
#include "game/sim/cc_action_soldier_idle.h"
#include "game/sim/cc_farmer.h"
#include "game/sim/cc_hero.h"
#include "game/sim/cc_hero_defence_action.h"
#include "game/sim/cc_random_move_action.h"
#include "game/sim/cc_random_move_unit.h"
#include "game/sim/cc_soldier.h"
#include "game/sim/cc_unit_signals.h"
#include "game/sim/cc_village_units.h"
#include "game/sim/cc_worker.h"
#include "game/sim/farmer_idle_action.h"
#include "game/sim/farmer_work_action.h"
#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;
namespace units = fixture_units;

namespace {

using point = cc_point<int32_t>;

void step(sim_test_world& world, int ticks) {
    for (int i = 0; i < ticks; ++i) world.map.step();
}

// A worker at work on the building at (500, 500), 100 wide.
cc_worker* working_worker(sim_test_world& world, int32_t job) {
    // The spot at y 450 is on the building's front, half its size of 100 above the work point at y
    // 500.
    auto* worker = world.add<cc_worker>(0, kTeamNeutral, units::kWorker, {500, 450});
    worker->set_work_point({500, 500});
    worker->set_work_size(100);
    // Set before pick_work_anim(), so that the pose is picked for this job.
    worker->set_job(job);
    worker->pick_work_anim();
    // A worker never installs an action by itself, so the work has to be given to it.
    worker->set_action(make_action<cc_action_build>());
    return worker;
}

}  // namespace

TEST(VillageWorker, PoseOfEachJobAndWhetherItWalksAbout) {
    struct job_case {
        int32_t job;
        std::vector<int32_t> poses;
        bool walks;
    };
    const std::vector<job_case> cases = {{0, {5, 6}, true}, {1, {7}, false}, {2, {9, 10}, true}, {3, {11, 12}, true}};
    for (const job_case& c : cases) {
        // Reseeding for each job makes its run repeatable, whatever the jobs before it drew.
        std::srand(7);
        sim_test_world world(false);  // village units act with the battle flag off
        cc_worker* worker = working_worker(world, c.job);
        std::vector<point> spots;
        // With a shift due after every 100 ticks at work, 400 ticks leave room for several walks.
        for (int tick = 0; tick < 400; ++tick) {
            world.map.step();
            // A walk hands over to the work action on arrival; the pose shows from its next tick.
            if (worker->action() && dynamic_cast<cc_action_build*>(worker->action().get()) &&
                worker->anim() != kAnimWalk) {
                EXPECT_NE(c.poses.end(), std::find(c.poses.begin(), c.poses.end(), worker->anim())) << c.job;
                // Records a position only when it differs from the last one, and only at work, so
                // points passed on a walk are left out and a single entry means the worker stayed
                // put.
                if (spots.empty() || spots.back() != worker->position()) spots.push_back(worker->position());
            }
        }
        if (!c.walks) {
            EXPECT_EQ(1u, spots.size()) << "job 1 never moves at work";
            EXPECT_EQ(7, worker->anim());
            continue;
        }
        EXPECT_GE(spots.size(), 3u) << c.job;
        for (const point& spot : spots) {
            EXPECT_EQ(450, spot.y) << "along the front, half the size above the work point";
            // The front runs from 500 - 50 to 500 + 50, with the upper end excluded.
            EXPECT_GE(spot.x, 450);
            EXPECT_LT(spot.x, 550);
        }
    }
}

TEST(VillageWorker, ShiftsAfterAHundredTicksAtWorkFacingTheBuilding) {
    std::srand(3);
    sim_test_world world(false);
    cc_worker* worker = working_worker(world, 0);
    step(world, 99);
    EXPECT_EQ((point{500, 450}), worker->position());
    EXPECT_EQ(128, worker->facing()) << "faces the work point, along +y";
    world.map.step();  // the 100th tick at work answers a walk
    EXPECT_NE(nullptr, dynamic_cast<cc_action_move*>(worker->action().get()));
    // The countdown is already full again when the walk begins, so the next stint lasts the whole
    // time.
    EXPECT_EQ(cc_worker::kWorkTicks, worker->work_countdown());
}

TEST(VillageWorker, InstallsNoActionOfItsOwn) {
    sim_test_world world(false);
    auto* worker = world.add<cc_worker>(0, kTeamNeutral, units::kWorker, {500, 450});
    step(world, 3);
    EXPECT_EQ(nullptr, worker->action());
}

TEST(VillageUnits, SpeedingUpTwiceGivesThreeTimesTheRecordSpeed) {
    sim_test_world world(false);
    auto* worker = world.add<cc_worker>(0, kTeamNeutral, units::kWorker, {500, 450});
    int changes = 0;
    worker->signals().move_speed_changed.connect([&](int32_t, int32_t) { ++changes; });
    const int32_t record = worker->info().move_speed;
    // The speed is set to three times the record's value, not three times the current one. The
    // second call therefore changes nothing and sends no signal; compounding would give nine
    // times.
    speed_up_unit(*worker);
    speed_up_unit(*worker);
    EXPECT_EQ(record * 3, worker->move_speed());
    EXPECT_EQ(1, changes);
}

TEST(CampSoldier, ACampWithoutSizeKeepsItStanding) {
    std::srand(1);
    sim_test_world world(false);
    auto* soldier = world.add<cc_soldier>(0, kTeamDefender, units::kSoldier, {600, 600});
    soldier->set_camp_center({600, 600});
    // A pose the idle would not choose, so the change to standing shows when the idle first runs.
    soldier->set_anim(kAnimWalk);
    world.map.step();
    EXPECT_NE(nullptr, dynamic_cast<cc_action_soldier_idle*>(soldier->action().get()));
    EXPECT_EQ(kAnimWalk, soldier->anim()) << "the new idle first runs on the next tick";
    // Long enough for the 100-tick wait to run out several times without a walk moving the
    // soldier.
    step(world, 500);
    EXPECT_EQ((point{600, 600}), soldier->position());
    EXPECT_EQ(kAnimStand, soldier->anim());
    EXPECT_EQ((point{600, 600}), soldier->camp_spot());
}

TEST(CampSoldier, WandersInsideItsCampEveryHundredTicks) {
    std::srand(11);
    sim_test_world world(false);
    auto* soldier = world.add<cc_soldier>(0, kTeamDefender, units::kSoldier, {600, 600});
    soldier->set_camp_center({600, 600});
    soldier->set_camp_size(150);
    world.map.step();  // installs the idle
    step(world, 99);
    EXPECT_EQ((point{600, 600}), soldier->position());
    // The 100th tick of the idle; the step that installed it does not count.
    world.map.step();
    EXPECT_NE(nullptr, dynamic_cast<cc_action_move*>(soldier->action().get()));
    std::vector<point> spots;
    for (int tick = 0; tick < 1000; ++tick) {
        world.map.step();
        // Positions passed on the way are recorded too, so the bounds below hold for whole walks
        // and not just for their ends.
        if (spots.empty() || spots.back() != soldier->position()) spots.push_back(soldier->position());
    }
    EXPECT_GE(spots.size(), 5u);
    for (const point& spot : spots) {
        // A camp of size 150 reaches 75 to each side of 600: from 525 up to, but not including,
        // 675.
        EXPECT_GE(spot.x, 525);
        EXPECT_LT(spot.x, 675);
        EXPECT_GE(spot.y, 525);
        EXPECT_LT(spot.y, 675);
    }
}

TEST(RandomMoveUnit, WalksToItsWanderPointAfterAHundredTicksStanding) {
    sim_test_world world(false);
    auto* animal = world.add<cc_random_move_unit>(0, kTeamNeutral, units::kAnimal, {500, 500});
    int asked = 0;
    animal->set_wander_point([&] {
        ++asked;
        return point{500, 560};
    });
    // Here the count starts with the very first step: 99 ticks pass without a question and the
    // 100th asks.
    step(world, 99);
    EXPECT_EQ(0, asked);
    EXPECT_EQ(kAnimStand, animal->anim());
    world.map.step();
    EXPECT_EQ(1, asked);
    EXPECT_NE(nullptr, dynamic_cast<cc_action_move*>(animal->action().get()));
    // The other 30 or so ticks are spent standing, too few for a second question.
    step(world, 60);  // 60 units at 60 units per second take 30 ticks
    EXPECT_EQ((point{500, 560}), animal->position());
    EXPECT_NE(nullptr, dynamic_cast<cc_random_move_action*>(animal->action().get()));
    EXPECT_EQ(kAnimStand, animal->anim());
    EXPECT_EQ(1, asked) << "the countdown pauses while it walks";
}

TEST(RandomMoveUnit, WithoutAWanderPointItOnlyStands) {
    sim_test_world world(false);
    auto* animal = world.add<cc_random_move_unit>(0, kTeamNeutral, units::kAnimal, {500, 500});
    // The wait runs out more than once here; with nobody to name a point, the animal keeps its
    // action and its place.
    step(world, 300);
    EXPECT_EQ((point{500, 500}), animal->position());
    EXPECT_NE(nullptr, dynamic_cast<cc_random_move_action*>(animal->action().get()));
}

TEST(VillageHero, InstallsTheActionOfItsMode) {
    sim_test_world world(false);
    auto* hero = world.add<cc_hero>(0, kTeamDefender, units::kHero, {500, 500});
    hero->set_mode(cc_hero::kModeWander);
    hero->set_wander_point([] { return point{600, 500}; });
    world.map.step();
    EXPECT_NE(nullptr, dynamic_cast<cc_random_move_action*>(hero->action().get()));
    // About 100 ticks of standing come first, and the rest cover the 100 units to the point. Later
    // answers name the same point, so the hero stays on it.
    step(world, 200);
    EXPECT_EQ((point{600, 500}), hero->position()) << "wanders with the battle flag off";
    hero->set_mode(cc_hero::kModeGuard);
    hero->set_guard_point({600, 500});
    // Leaves the hero without an action, so the next step has to install one and picks it by the
    // new mode.
    hero->set_action(nullptr);
    world.map.step();
    EXPECT_NE(nullptr, dynamic_cast<cc_hero_defence_action*>(hero->action().get()));
}

// Units whose numbers would divide by zero or take a remainder by zero stand still.
TEST(VillageUnits, AUnitThatCannotWalkStandsStill) {
    std::srand(5);
    sim_test_world world(false);
    auto* hero = world.add<cc_hero>(2, kTeamDefender, units::kHero, {500, 500});
    hero->set_mode(cc_hero::kModeWander);
    hero->set_wander_point([] { return point{900, 900}; });
    // The wander point is far away and the wait will run out, so only the zero speed keeps the
    // hero in place.
    hero->set_move_speed(0);
    auto* soldier = world.add<cc_soldier>(1, kTeamDefender, units::kSoldier, {700, 700});
    soldier->set_camp_center({700, 700});
    soldier->set_camp_size(100);
    soldier->set_move_speed(0);
    cc_worker* worker = working_worker(world, 0);
    worker->set_move_speed(0);
    // Outlasts the 100-tick waits of all three units several times, so each comes to the point
    // where it would otherwise walk.
    step(world, 500);
    EXPECT_EQ((point{500, 500}), hero->position());
    EXPECT_EQ(kAnimStand, hero->anim());
    EXPECT_EQ((point{700, 700}), soldier->position());
    EXPECT_EQ(kAnimStand, soldier->anim());
    EXPECT_EQ((point{500, 450}), worker->position());
    // The worker is still on its work action and has not been left in a walk that could never
    // arrive.
    EXPECT_NE(nullptr, dynamic_cast<cc_action_build*>(worker->action().get()));
}

namespace {

// Answers a farmer's work place from the test's fields and counts the questions.
struct scripted_work_place {
    point place;
    int32_t anim = 0;
    bool visible = true;
    int asked = 0;
    // The returned function captures this and reads the fields at each call. A test may change the
    // answer between steps, but the object must stay where it is for as long as a farmer may ask.
    farmer_work_pos_function function() {
        return [this](EFarmerType, point& at, EUnitAnimType& code, bool& shown) {
            ++asked;
            at = place;
            code = static_cast<EUnitAnimType>(anim);
            shown = visible;
        };
    }
};

// Builds the farmer by hand because its constructor takes the work place function. The map owns
// the unit after add_unit(); the returned pointer only refers to it.
cc_farmer* add_farmer(sim_test_world& world, scripted_work_place& answer, point at) {
    auto farmer = std::make_unique<cc_farmer>(0, kTeamNeutral, world.data.unit_info(units::kFarmer0), kFarmerType0,
                                              answer.function());
    farmer->set_position(at);
    return world.map.add_unit(std::move(farmer));
}

}  // namespace

TEST(VillageFarmer, AFarmerAlreadyInPlaceStaysIdleAndAsksEveryTick) {
    sim_test_world world(false);
    scripted_work_place answer{{500, 500}, 0, true};
    cc_farmer* farmer = add_farmer(world, answer, {500, 500});
    world.map.step();  // installs the idle
    // The step that installs the idle does not run it, so nothing has been asked yet.
    EXPECT_EQ(0, answer.asked);
    step(world, 5);
    // The answer names the spot the farmer already stands on, so no walk starts and the idle asks
    // again on each tick.
    EXPECT_EQ(5, answer.asked);
    EXPECT_NE(nullptr, dynamic_cast<farmer_idle_action*>(farmer->action().get()));
}

TEST(VillageFarmer, WalksToTheNextPlaceShowsAsToldAndWorksThere) {
    sim_test_world world(false);
    scripted_work_place answer{{600, 500}, 8, false};
    cc_farmer* farmer = add_farmer(world, answer, {500, 500});
    // Hidden at first, so that being visible during the walk must come from the walk itself.
    farmer->set_visible(false);
    world.map.step();  // installs the idle
    world.map.step();  // asks, answers the walk
    EXPECT_EQ(1, answer.asked);
    EXPECT_TRUE(farmer->visible()) << "shown while it walks";
    // The limit of 200 ticks turns a farmer that never arrives into a failed assertion instead of
    // an endless loop.
    int tick = 0;
    while (farmer->position() != answer.place && tick++ < 200) world.map.step();
    ASSERT_EQ(answer.place, farmer->position());
    world.map.step();  // the walk ended on arrival; now the answered visibility
    EXPECT_FALSE(farmer->visible());
    auto* work = dynamic_cast<farmer_work_action*>(farmer->action().get());
    // Must stop the test on failure, since the pointer is dereferenced next.
    ASSERT_NE(nullptr, work);
    EXPECT_EQ(farmer_work_action::kWorkTicks, work->remaining());
    // 166 ticks of work, the 167th ends it, and the idle asks on the one after.
    const int asked = answer.asked;
    step(world, 166);
    EXPECT_EQ(8, farmer->anim());
    // Compares the pointer and not just the type: the same work action has run through all 166
    // ticks.
    EXPECT_EQ(work, farmer->action().get());
    world.map.step();
    EXPECT_NE(nullptr, dynamic_cast<farmer_idle_action*>(farmer->action().get()));
    // The idle was only installed on this tick; it first runs, and asks, on the next.
    EXPECT_EQ(asked, answer.asked);
    world.map.step();
    EXPECT_EQ(asked + 1, answer.asked);
}
