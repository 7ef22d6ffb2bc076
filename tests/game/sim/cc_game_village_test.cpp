/*
 * Exercises the village side of the game, with the battle flag off: dragging buildings and wall
 * runs, and the workers, heroes, animals, farmers and soldiers that live there. A drag goes from
 * `move_building_to` or `start_move_wall_run` to `end_move_building`, which either settles the new
 * place or restores the old one. The people tests issue an order, run enough ticks for the walk to
 * finish, then read position, visibility and action. The last test ties this to the simulation by
 * comparing checksums with and without neutral inhabitants.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/sim/FarmerWorkPosDelegate.h"
#include "game/sim/cc_action_build.h"
#include "game/sim/cc_action_move.h"
#include "game/sim/cc_action_soldier_idle.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_hero.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_random_move_unit.h"
#include "game/sim/cc_soldier.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_signals.h"
#include "game/sim/cc_worker.h"
#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;
namespace units = fixture_units;

namespace {

using cell = cc_point<int32_t>;

// The village world: the battle flag off.
struct village {
    // Runs after the members are built, so the draws a test takes from `std::rand` start from the
    // same point each time.
    village() { std::srand(1); }
    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) game.tick();
    }
    // The game is given this object's address, so it comes first and is destroyed last.
    fixture_unit_data data;
    cc_game game{&data, false};
};

// Counts the world's two editing signals.
struct drop_log {
    // The handlers capture `this`, so a log has to stay where it was built while the game can
    // still signal; copying it would leave them writing to the first one.
    explicit drop_log(cc_game& game) {
        game.building_dropped().connect([this] { ++dropped; });
        game.building_moved().connect([this](cc_unit* unit) { moved.push_back(unit); });
    }
    int dropped = 0;
    std::vector<cc_unit*> moved;
};

// Where a walk ends: its last point still to walk, or the end of the leg in progress once
// every point is taken.
cc_point<int32_t> walk_goal(const cc_action_move& move) {
    // `back()` needs a path with at least one point, hence the test for an empty one.
    return move.path().empty() ? move.leg_to() : move.path().back();
}

bool blocked(const cc_game& game, cc_point<int32_t> point) {
    // World units are divided down to the path grid's fine cells, not the 50-unit building cells.
    // The result is used without a null check, so the point has to lie on the map.
    return game.map().cell_at({point.x / kFineCellSize, point.y / kFineCellSize})->blocked != 0;
}

}  // namespace

TEST(VillageEditing, DroppingOnOccupiedCellsReturnsTheBuildingHome) {
    village v;
    drop_log log(v.game);
    cc_unit* tower = v.game.place_building(kTeamDefender, units::kTower, {10, 10}, false);
    v.game.place_building(kTeamDefender, units::kGoldMine, {20, 20}, false);
    const cc_point<int32_t> home = tower->position();
    v.game.move_building_to(tower, {10, 10}, {15, 15});
    EXPECT_EQ(tower, v.game.moving_building());
    EXPECT_EQ(nullptr, v.game.unit_at_cell({10, 10})) << "off the grid while dragged";
    EXPECT_FALSE(blocked(v.game, home)) << "and off the path grid";
    EXPECT_FALSE(v.game.is_area_free({10, 10}, 1, 1, false, 0)) << "its old place stays reserved";
    // The flag set to true drops that reservation, so the dragged building may be put down over
    // its own old place.
    EXPECT_TRUE(v.game.is_area_free({10, 10}, 1, 1, true, 0));
    EXPECT_EQ(tower, v.game.pick_building_at_cell({14, 14})) << "touches one cell around it pick it";
    // The tower is 2 x 2, so from (19, 19) it covers 19..20 and meets the mine on (20, 20).
    v.game.move_building_to(tower, {10, 10}, {19, 19});  // over the gold mine
    EXPECT_FALSE(v.game.can_place_moving(tower, {19, 19}));
    v.game.end_move_building(tower);
    EXPECT_EQ(home, tower->position());
    EXPECT_EQ(tower, v.game.unit_at_cell({11, 11}));
    EXPECT_TRUE(blocked(v.game, home));
    // `building_dropped` fires even when the building goes back home; `building_moved` needs a
    // real change of place.
    EXPECT_EQ(1, log.dropped);
    EXPECT_TRUE(log.moved.empty());
    EXPECT_EQ(nullptr, v.game.moving_building());
}

TEST(VillageEditing, DroppingOnFreeCellsMovesTheBuildingAndItsWorker) {
    village v;
    drop_log log(v.game);
    // The last argument gives the building a worker of its own, who starts out in the free list.
    cc_unit* lobby = v.game.place_building(kTeamDefender, units::kLobby, {10, 10}, true);
    v.game.assign_worker(lobby, true);
    ASSERT_EQ(1u, v.game.busy_workers().size());
    cc_worker* worker = v.game.busy_workers()[0].worker;
    v.game.move_building_to(lobby, {10, 10}, {30, 30});
    v.game.end_move_building(lobby);
    // Origin 30 x 50 plus half of the lobby's 150: 1500 + 75 = 1575 on both axes.
    EXPECT_EQ((cell{30 * 50 + 75, 30 * 50 + 75}), lobby->position());
    EXPECT_EQ(lobby, v.game.unit_at_cell({32, 32}));
    EXPECT_EQ(nullptr, v.game.unit_at_cell({10, 10}));
    EXPECT_EQ(1, log.dropped);
    EXPECT_EQ((std::vector<cc_unit*>{lobby}), log.moved);
    EXPECT_EQ(lobby->position(), worker->work_point()) << "the worker is sent to the new place";
    EXPECT_EQ(lobby->info().size, worker->work_size());
    v.run(700);
    // The worker stops at the edge facing lower y: 1575 - 75 = 1500.
    EXPECT_EQ(lobby->position().y - lobby->info().size / 2, worker->position().y);
    // The walk has been replaced by the building action, so the worker has arrived and is not just
    // passing.
    EXPECT_NE(nullptr, dynamic_cast<cc_action_build*>(worker->action().get()));
}

TEST(VillageEditing, AWallRunLiesAlongYFromItsFarPositiveEnd) {
    village v;
    cc_unit* walls[5];
    for (int32_t i = 0; i < 5; ++i) walls[i] = v.game.place_building(kTeamDefender, units::kWall, {10, 8 + i}, false);
    cc_unit* beside = v.game.place_building(kTeamDefender, units::kWall, {11, 10}, false);
    cc_unit* moved = walls[2];  // at (10, 10): walls at y 8, 9, 11, 12 and one at x 11
    EXPECT_TRUE(v.game.has_wall_run(moved));
    // A wall without a wall next to it has no run.
    EXPECT_FALSE(v.game.has_wall_run(v.game.place_building(kTeamDefender, units::kWall, {30, 30}, false)));
    // The mine goes on (10, 13), straight after the last wall on (10, 12), so being adjacent and
    // in line is not enough.
    EXPECT_FALSE(v.game.has_wall_run(v.game.place_building(kTeamDefender, units::kGoldMine, {10, 13}, false)))
        << "not a wall, though it is in line";
    v.game.start_move_wall_run(moved);
    ASSERT_TRUE(v.game.has_selected_wall_run());
    const auto& run = v.game.wall_run();
    // The grabbed wall is not listed: the run holds the four others as offsets from it, starting
    // at dy = 2 and ending at dy = -2.
    ASSERT_EQ(4u, run.size());
    const int32_t dys[] = {2, 1, -1, -2};
    cc_unit* const order[] = {walls[4], walls[3], walls[1], walls[0]};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(0, run[i].dx);
        EXPECT_EQ(dys[i], run[i].dy);
        EXPECT_EQ(order[i], run[i].wall);
    }
    EXPECT_EQ(nullptr, v.game.unit_at_cell({10, 12})) << "the run leaves the grid";
    EXPECT_TRUE(moved->wall_join_y()) << "joins among the moved walls";
    EXPECT_FALSE(moved->wall_join_x()) << "the wall beside is not moved with the run";
    // Its neighbour towards +y is the mine on (10, 13).
    EXPECT_FALSE(walls[4]->wall_join_y()) << "the far end joins nothing";
    // The wall that stays behind is not left joined to the ones taken away.
    EXPECT_FALSE(beside->wall_join_x());
    std::vector<cc_unit*> listed;
    v.game.wall_run_units(listed);
    EXPECT_EQ(4u, listed.size());
    v.game.end_move_building(moved);
}

TEST(VillageEditing, TurningARunLaysItAlongXAndDroppingRecomputesTheJoins) {
    village v;
    drop_log log(v.game);
    cc_unit* a = v.game.place_building(kTeamDefender, units::kWall, {10, 9}, false);
    cc_unit* b = v.game.place_building(kTeamDefender, units::kWall, {10, 10}, false);
    cc_unit* c = v.game.place_building(kTeamDefender, units::kWall, {10, 11}, false);
    int redraws = 0;
    c->signals().anim_changed.connect([&](int32_t) { ++redraws; });
    v.game.start_move_wall_run(b);
    const bool y_before = c->wall_join_y();
    const bool x_before = c->wall_join_x();
    // Starting the move may already have redrawn the wall; from here just the turn is counted.
    redraws = 0;
    v.game.turn_wall_run();
    EXPECT_TRUE(v.game.wall_run_turned());
    EXPECT_EQ(2, redraws) << "one redraw after each assignment";
    // A turn exchanges the two join flags, since a neighbour towards +y becomes one towards +x.
    EXPECT_EQ(x_before, c->wall_join_y());
    EXPECT_EQ(y_before, c->wall_join_x());
    // The offset dy = 1 becomes dx = 1, one 50-unit cell to the right of the grabbed wall; `a`, at
    // dy = -1, goes to the left by the same rule.
    EXPECT_EQ((cell{b->position().x + 50, b->position().y}), c->position());
    EXPECT_EQ((cell{b->position().x - 50, b->position().y}), a->position());
    v.game.move_building_to(b, {10, 10}, {20, 20});
    v.game.end_move_building(b);
    // One signal for the whole run, not one for each wall.
    EXPECT_EQ(1u, log.moved.size());
    EXPECT_EQ(a, v.game.unit_at_cell({19, 20}));
    EXPECT_EQ(b, v.game.unit_at_cell({20, 20}));
    EXPECT_EQ(c, v.game.unit_at_cell({21, 20}));
    // On the grid again the joins come from real neighbours: 19 joins 20, 20 joins 21, and 21 has
    // nothing beyond it.
    EXPECT_TRUE(a->wall_join_x());
    EXPECT_TRUE(b->wall_join_x());
    EXPECT_FALSE(c->wall_join_x());
    EXPECT_FALSE(a->wall_join_y() || b->wall_join_y() || c->wall_join_y());
    EXPECT_TRUE(blocked(v.game, c->position()));
    // Dropping also clears the selection and the turned state, so the next drag does not inherit
    // them.
    EXPECT_FALSE(v.game.has_selected_wall_run());
    EXPECT_FALSE(v.game.wall_run_turned());
}

TEST(VillageEditing, ARefusedTurnedRunIsTurnedBackHome) {
    village v;
    drop_log log(v.game);
    cc_unit* a = v.game.place_building(kTeamDefender, units::kWall, {10, 9}, false);
    cc_unit* b = v.game.place_building(kTeamDefender, units::kWall, {10, 10}, false);
    cc_unit* c = v.game.place_building(kTeamDefender, units::kWall, {10, 11}, false);
    v.game.place_building(kTeamDefender, units::kGoldMine, {21, 20}, false);
    v.game.start_move_wall_run(b);
    v.game.turn_wall_run();
    // `b` itself would fit on (20, 20), but `c` with offset dx = 1 comes to (21, 20). One blocked
    // wall refuses the whole run.
    v.game.move_building_to(b, {10, 10}, {20, 20});  // the run's end lands on the gold mine
    v.game.end_move_building(b);
    EXPECT_TRUE(log.moved.empty());
    EXPECT_EQ(a, v.game.unit_at_cell({10, 9}));
    EXPECT_EQ(b, v.game.unit_at_cell({10, 10}));
    EXPECT_EQ(c, v.game.unit_at_cell({10, 11}));
    // Home again along y: 9 joins 10 and 10 joins 11, so the turn has been undone in the flags as
    // well as in the places.
    EXPECT_TRUE(a->wall_join_y() && b->wall_join_y());
    EXPECT_FALSE(a->wall_join_x() || b->wall_join_x() || c->wall_join_x());
}

TEST(VillageWorkers, TheLastFreeWorkerIsSentAndWalksHomeWhenReleased) {
    village v;
    cc_unit* first = v.game.place_building(kTeamDefender, units::kGoldMine, {10, 10}, true);
    cc_unit* second = v.game.place_building(kTeamDefender, units::kStorage, {20, 20}, true);
    cc_unit* site = v.game.place_building(kTeamDefender, units::kLobby, {30, 10}, false);
    ASSERT_EQ(2u, v.game.free_workers().size());
    // The second building's worker is at the back of the list, the end from which `assign_worker`
    // takes.
    cc_worker* last = v.game.free_workers()[1];
    EXPECT_EQ(second->id(), last->home_id());
    EXPECT_EQ(kTeamNeutral, last->team());
    EXPECT_EQ(kWorkerInfoId, last->info().id);
    EXPECT_FALSE(last->visible());
    // A worker at home is hidden and stands at the centre of its building.
    EXPECT_EQ(second->position(), last->position());
    int redraws = 0;
    site->signals().anim_changed.connect([&](int32_t) { ++redraws; });
    v.game.assign_worker(site, false);
    EXPECT_TRUE(site->under_work());
    // Marking the building as under work redraws it once.
    EXPECT_EQ(1, redraws);
    ASSERT_EQ(1u, v.game.busy_workers().size());
    EXPECT_EQ(last, v.game.busy_workers()[0].worker);
    EXPECT_TRUE(last->visible());
    EXPECT_EQ(0, last->job());
    v.run(600);
    // 600 ticks are enough for the walk. The lobby's centre is at y = 10 x 50 + 75 = 575, so the
    // worker stands at y = 500.
    EXPECT_EQ(site->position().y - site->info().size / 2, last->position().y);
    // Building `first` has nobody working on it. The call must not release the worker who is busy
    // elsewhere.
    v.game.release_worker(first);  // no pair: nothing
    EXPECT_EQ(1u, v.game.busy_workers().size());
    v.game.finish_work(site);
    EXPECT_FALSE(site->under_work());
    EXPECT_TRUE(v.game.busy_workers().empty());
    // Finishing puts the worker back at the end of the free list at once, while the walk home
    // still lies ahead.
    EXPECT_EQ(last, v.game.free_workers().back());
    v.run(600);
    const int32_t half = second->info().size / 2;
    // The way home ends at the building's lower corner, half its size off the centre on both axes,
    // where the worker is hidden and its action dropped.
    EXPECT_EQ((cell{second->position().x - half, second->position().y - half}), last->position());
    EXPECT_FALSE(last->visible());
    EXPECT_EQ(nullptr, last->action());
}

TEST(VillageWorkers, DispatchWithoutAFreeWorkerDoesNothingAndBusyWorkersGoHomeKeepingTheirPairs) {
    village v;
    cc_unit* home = v.game.place_building(kTeamDefender, units::kGoldMine, {10, 10}, true);
    cc_unit* a = v.game.place_building(kTeamDefender, units::kStorage, {20, 20}, false);
    cc_unit* b = v.game.place_building(kTeamDefender, units::kStorage, {30, 30}, false);
    v.game.dispatch_worker(a, 1, true);
    cc_worker* worker = v.game.busy_workers()[0].worker;
    EXPECT_EQ(a->position(), worker->position()) << "teleported";
    // The one worker is busy with `a`, so this request adds no pair and does not pull the worker
    // away.
    v.game.dispatch_worker(b, 2, false);
    EXPECT_EQ(1u, v.game.busy_workers().size());
    v.run(50);
    EXPECT_EQ((cell{a->position().x, a->position().y - a->info().size / 2}), worker->position())
        << "job 1 stands mid-front";
    EXPECT_EQ(kAnimWorkJob1, worker->anim());
    v.game.speed_up_workers();
    EXPECT_EQ(worker->info().move_speed * 3, worker->move_speed());
    v.game.send_busy_workers_home();
    // Going home does not end the job: the pair stays in the busy list, unlike after
    // `finish_work`.
    EXPECT_EQ(1u, v.game.busy_workers().size());
    v.run(300);
    EXPECT_FALSE(worker->visible());
    EXPECT_EQ(home->position().x - home->info().size / 2, worker->position().x);
}

TEST(VillageWorkers, AFreeWorkerGoesWithItsBuildingAndStaysWithAReplacedOne) {
    village v;
    cc_unit* mine = v.game.place_building(kTeamDefender, units::kGoldMine, {10, 10}, true);
    // Noted as a number because the worker does not survive the replacement.
    const int32_t worker_id = v.game.free_workers()[0]->id();
    cc_unit* storage = v.game.replace_building(mine, units::kGoldMine, kTeamDefender);
    ASSERT_NE(nullptr, storage);
    // The old worker goes with the old building and the new building gets another one, so there is
    // still one free worker, now with the new home id. In spite of its name, `storage` is a gold
    // mine.
    EXPECT_EQ(nullptr, v.game.map().find_unit(worker_id));
    ASSERT_EQ(1u, v.game.free_workers().size());
    EXPECT_EQ(storage->id(), v.game.free_workers()[0]->home_id());
    v.game.remove_unit(storage);
    EXPECT_TRUE(v.game.free_workers().empty());
    // Removing the building took its worker along, otherwise the world would not be empty.
    EXPECT_TRUE(v.game.map().units().empty());
}

TEST(VillageHeroes, CreatedHeroesWanderAndPlacedHeroesGuard) {
    village v;
    cc_hero* hero = v.game.create_hero(units::kHero);
    ASSERT_NE(nullptr, hero);
    EXPECT_EQ(kTeamDefender, hero->team());
    EXPECT_EQ(cc_hero::kModeWander, hero->mode());
    EXPECT_TRUE(hero->return_to_guard());
    // The spot is random but lies on a cell corner, a multiple of 50.
    EXPECT_EQ(0, hero->position().x % 50);
    EXPECT_TRUE(cc_game::is_buildable_cell(cc_game::world_to_cell(hero->position())));
    // One cell away on both axes still finds the hero; two cells on one axis, as on the next line,
    // does not.
    EXPECT_EQ(hero, v.game.find_hero_near_cell({hero->position().x / 50 + 1, hero->position().y / 50 - 1}));
    EXPECT_EQ(nullptr, v.game.find_hero_near_cell({hero->position().x / 50 + 2, hero->position().y / 50}));
    const cc_point<int32_t> start = hero->position();
    v.run(101);
    ASSERT_NE(nullptr, dynamic_cast<cc_action_move*>(hero->action().get()));
    // The hero is still walking, so its destination is read from the action and not from its
    // position. It lies at most 150, three cells, from the start on each axis.
    const cc_point<int32_t> goal = walk_goal(*dynamic_cast<cc_action_move*>(hero->action().get()));
    EXPECT_LE(std::abs(goal.x - start.x), 150);
    EXPECT_LE(std::abs(goal.y - start.y), 150);
    EXPECT_NE(start, goal);

    cc_hero* guard = v.game.place_hero(units::kHero, {1000, 1000});
    EXPECT_EQ(cc_hero::kModeGuard, guard->mode());
    EXPECT_EQ((cell{1000, 1000}), guard->guard_point());
    EXPECT_EQ(500, guard->guard_radius());
    EXPECT_EQ(guard->info().move_speed, guard->move_speed());
    // 1000 / 50 = 20, so this is the guard's own cell and distance is not what hides it.
    EXPECT_EQ(nullptr, v.game.find_hero_near_cell({20, 20})) << "guards are not found";
    cc_hero* archer = v.game.place_hero(units::kRangedHero, {1200, 1000});
    // A placed ranged hero trades walking for reach: speed 0 and 200 more attack range. The melee
    // guard above keeps its speed.
    EXPECT_EQ(0, archer->move_speed());
    EXPECT_EQ(archer->info().attack_range + 200, archer->attack_range());
    EXPECT_FALSE(archer->return_to_guard());
    // Even when told to wander, the speed of 0 from `place_hero` keeps it where it is.
    v.game.hero_wander(archer);
    v.run(300);
    EXPECT_EQ((cell{1200, 1000}), archer->position()) << "a hero that cannot walk stands still";
    const int32_t guard_id = guard->id();
    v.game.remove_hero(guard);
    EXPECT_EQ(nullptr, v.game.map().find_unit(guard_id));
}

TEST(VillageAnimals, AnimalsRoamKeepingClearOfBuildingsAndGiveWayToBuildings) {
    village v;
    v.game.place_building(kTeamDefender, units::kLobby, {20, 20}, false);
    cc_random_move_unit* animal = v.game.create_animal(units::kAnimal, {10, 10});
    ASSERT_NE(nullptr, animal);
    EXPECT_EQ(kTeamNeutral, animal->team());
    // 10 x 50 = 500: animals start on the corner of the cell, not at its middle.
    EXPECT_EQ((cell{500, 500}), animal->position());
    cc_hero* hero = v.game.create_hero(units::kHero);
    EXPECT_EQ(animal, v.game.find_animal_near_cell({11, 9}));
    // Put next to the animal, in the same cell since 505 / 50 = 10, so that each search has to
    // choose by kind and not by distance.
    hero->set_position({505, 505});
    EXPECT_EQ(hero, v.game.find_hero_near_cell({10, 10}));
    EXPECT_EQ(animal, v.game.find_animal_near_cell({10, 10})) << "heroes are no animals";
    for (int i = 0; i < 5; ++i) {
        v.run(100);
        // The animal may be resting when it is looked at, so a destination is checked just in the
        // rounds where a walk is under way.
        if (auto* move = dynamic_cast<cc_action_move*>(animal->action().get())) {
            const cell goal = cc_game::world_to_cell(walk_goal(*move));
            // One cell with a margin of 3, the same distance that random building spots keep.
            EXPECT_TRUE(v.game.is_area_free(goal, 1, 1, false, 3));
        }
    }
    // The animal disappears and the unit takes its place, neutral and entered on the grid. After
    // that the cell search no longer finds an animal there.
    cc_unit* bed = v.game.replace_animal_with_unit(animal, units::kFlowerBed);
    ASSERT_NE(nullptr, bed);
    EXPECT_EQ(kTeamNeutral, bed->team());
    EXPECT_EQ(nullptr, v.game.find_animal_near_cell(cc_game::world_to_cell(bed->position())));
    const cell bed_cell = cc_game::world_to_cell(bed->position());
    EXPECT_EQ(bed, v.game.unit_at_cell(bed_cell));
    // Accepts the placed unit as well as an animal, and has to free its cell on the grid.
    v.game.remove_animal_or_unit(bed);
    EXPECT_EQ(nullptr, v.game.unit_at_cell(bed_cell));
}

namespace {

// The farmer work-position delegate of a view, faked: each kind works at one place.
struct fake_farm_view : FarmerWorkPosDelegate {
    void farmerWorkPos(EFarmerType type, cc_point<int32_t>& position, EUnitAnimType& anim, bool& visible) override {
        ++asked;
        // Different places, animations and visibility for the two kinds, so a farmer given the
        // wrong kind's answer is caught.
        position = type == kFarmerType0 ? cc_point<int32_t>{800, 800} : cc_point<int32_t>{900, 800};
        anim = static_cast<EUnitAnimType>(20 + type);
        visible = type == kFarmerType0;
    }
    int asked = 0;
};

}  // namespace

TEST(VillageFarmers, TenFarmersOfAlternatingKindsWorkWhereTheViewSays) {
    village v;
    fake_farm_view view;
    // The binding calls this very object, which is how `asked` can count the calls.
    v.game.create_farmers(bind_farmer_work_pos(view));
    const auto& farmers = v.game.farmers();
    ASSERT_EQ(10u, farmers.size());
    for (size_t i = 0; i < farmers.size(); ++i) {
        EXPECT_EQ(static_cast<int32_t>(i), farmers[i]->id());
        // Kinds alternate with the index: even farmers are kind 0 and visible, odd ones kind 1 and
        // hidden.
        EXPECT_EQ(static_cast<EFarmerType>(i % 2), farmers[i]->farmer_type());
        EXPECT_EQ(i % 2 ? kFarmerType1InfoId : kFarmerType0InfoId, farmers[i]->info().id);
        EXPECT_EQ(kTeamNeutral, farmers[i]->team());
        EXPECT_EQ(i % 2 ? 21 : 20, farmers[i]->anim());
        EXPECT_EQ(i % 2 == 0, farmers[i]->visible());
    }
    EXPECT_EQ((cc_point<int32_t>{900, 800}), farmers[1]->position());
    v.run(3);
    // Ten questions at creation, none on the first tick, which installs the idle action, then ten
    // on each of the two others: 10 + 20 = 30.
    EXPECT_EQ(10 + 20, view.asked) << "in place: asked every tick after the idle is installed";
    v.game.speed_up_farmers();
    EXPECT_EQ(farmers[1]->info().move_speed * 3, farmers[1]->move_speed());
    v.game.stop_farmers();
    // Stopping drops the actions but leaves the farmers in the world.
    for (const cc_farmer* farmer : farmers) EXPECT_EQ(nullptr, farmer->action());
}

TEST(VillageSoldiers, CampSoldiersScatterOverTheCampWalkThereAndIdle) {
    village v;
    cc_unit* camp = v.game.place_building(kTeamDefender, units::kLobby, {20, 20}, false);
    cc_soldier* soldier = v.game.create_soldier(kTeamAttacker, units::kSoldier);
    ASSERT_NE(nullptr, soldier);
    EXPECT_EQ(kTeamAttacker, soldier->team()) << "the team it was created with";
    EXPECT_EQ((cell{0, 0}), soldier->position());
    // Hidden first, so that `send_soldier` has to show the soldier again.
    soldier->set_visible(false);
    v.game.send_soldier(soldier, camp->id(), false, true, true);
    EXPECT_TRUE(soldier->visible());
    EXPECT_EQ(camp->position(), soldier->camp_center());
    EXPECT_EQ(150, soldier->camp_size());
    // Half of the camp's 150 in either direction: the soldier is put at a random place over the
    // footprint around the centre, 20 x 50 + 75 = 1075.
    EXPECT_LE(std::abs(soldier->position().x - camp->position().x), 75);
    EXPECT_LE(std::abs(soldier->position().y - camp->position().y), 75);
    v.run(200);
    EXPECT_NE(nullptr, dynamic_cast<cc_action_soldier_idle*>(soldier->action().get()));
    EXPECT_EQ(kAnimStand, soldier->anim());

    cc_soldier* kept = v.game.create_soldier(kTeamDefender, units::kSoldier);
    kept->set_position({300, 300});
    // With these flags the soldier is not moved to the camp first: it starts from where it stands,
    // has no camp size, and is hidden once it gets there.
    v.game.send_soldier(kept, camp->id(), true, false, false);
    EXPECT_EQ((cell{300, 300}), kept->position());
    EXPECT_EQ(0, kept->camp_size());
    v.run(500);
    EXPECT_EQ(camp->position(), kept->position()) << "no stand-off: it walks to the centre";
    EXPECT_FALSE(kept->visible());
    const int32_t kept_id = kept->id();
    v.game.remove_soldier(kept);
    EXPECT_EQ(nullptr, v.game.map().find_unit(kept_id));
}

// A camp whose footprint is 0 wide would take a remainder by 0: the soldier keeps its place.
TEST(VillageSoldiers, ACampWithoutFootprintLeavesTheSoldierInPlace) {
    village v;
    // Made with `create_unit` at a world position, not placed on the building grid.
    cc_unit* camp = v.game.create_unit(kTeamDefender, units::kFlatCamp, {600, 600});
    cc_soldier* soldier = v.game.create_soldier(kTeamDefender, units::kSoldier);
    soldier->set_position({400, 400});
    // The same flags scattered the soldier over the lobby in the test before; here that step is
    // skipped and the soldier walks from (400, 400) to the centre.
    v.game.send_soldier(soldier, camp->id(), false, true, true);
    EXPECT_EQ((cell{400, 400}), soldier->position());
    EXPECT_EQ(0, soldier->camp_size());
    v.run(300);
    EXPECT_EQ(camp->position(), soldier->position());
    v.game.send_soldier(soldier, 999, false, true, true);  // no such building: nothing
    EXPECT_EQ(camp->position(), soldier->position());
}

// Workers, farmers and animals are neutral: a village full of them sums like an empty one.
TEST(VillageChecksum, NeutralVillageUnitsLeaveTheChecksumUnchanged) {
    fixture_unit_data data;
    cc_game bare(&data, false);
    cc_game busy(&data, false);
    fake_farm_view view;
    // Both games get the same team buildings; `lived_in` adds workers in one of them, so the
    // neutral units are what sets the two apart.
    for (cc_game* game : {&bare, &busy}) {
        const bool lived_in = game == &busy;
        game->place_building(kTeamDefender, units::kTower, {10, 10}, lived_in);
        game->place_building(kTeamDefender, units::kLobby, {20, 20}, lived_in);
        game->place_building(kTeamDefender, units::kWall, {30, 30}, false);
    }
    std::srand(9);
    // This also marks the lobby as under work in one game, which the equal sums show is not fed
    // either.
    busy.assign_worker(busy.unit_at_cell({20, 20}), false);
    busy.create_animal(units::kAnimal, {35, 10});
    busy.create_farmers(bind_farmer_work_pos(view));
    // Compared once before any tick and once after 400, so both the presence of neutral units and
    // what they do while living there are covered.
    EXPECT_EQ(bare.checksum(), busy.checksum());
    for (int i = 0; i < 400; ++i) {
        // Both games advance by the same number of ticks, so a difference could not come from
        // their clocks.
        bare.tick();
        busy.tick();
    }
    EXPECT_EQ(bare.checksum(), busy.checksum());
}
