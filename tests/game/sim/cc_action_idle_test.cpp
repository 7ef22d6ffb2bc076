#include "game/sim/cc_action_idle.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/sim/cc_action_attack.h"
#include "game/sim/cc_action_die.h"
#include "game/sim/cc_action_move.h"
#include "game/sim/cc_hero.h"
#include "game/sim/cc_hero_defence_action.h"
#include "game/sim/cc_targeting.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_signals.h"
#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;
namespace units = fixture_units;

namespace {

// A unit the test places that never acts by itself.
cc_unit* add_still(sim_test_world& world, int32_t id, int32_t team, int32_t record, cc_point<int32_t> at) {
    cc_unit* unit = world.add(id, team, record, at);
    unit->set_action(make_action<scripted_action>([](cc_unit&) {}));
    return unit;
}

// Logs the ids a unit announces as its chosen targets.
void log_choices(cc_unit& unit, std::vector<int32_t>& log) {
    unit.signals().target_chosen.connect([&log](int32_t, cc_unit* target) { log.push_back(target->id()); });
}

// The chain a decision answered: an optional move, then an attack, then the deciding action.
struct decided_chain {
    cc_ref<cc_action_move> move;
    cc_ref<cc_action_attack> attack;
    cc_action_ptr after;
};

decided_chain chain_of(const cc_action_ptr& first) {
    decided_chain chain;
    cc_action_ptr next = first;
    chain.move = boost::dynamic_pointer_cast<cc_action_move>(next);
    if (chain.move) next = chain.move->continuation();
    chain.attack = boost::dynamic_pointer_cast<cc_action_attack>(next);
    if (chain.attack) chain.after = chain.attack->continuation();
    return chain;
}

// A line of walls across the world at x, from y 100 to 2100.
void wall_line(sim_test_world& world, int32_t first_id, int32_t x) {
    for (int32_t i = 0; i <= 40; ++i) add_still(world, first_id + i, kTeamDefender, units::kWall, {x, 100 + 50 * i});
}

}  // namespace

TEST(Idle, ADeadUnitTurnsToDyingAndComesBackToItsIdle) {
    sim_test_world world;
    cc_unit* soldier = world.add(0, kTeamAttacker, units::kSoldier, {100, 100});
    auto idle = make_idle_action();
    soldier->set_hp(0);
    const cc_action_ptr next = idle->update(*soldier);
    ASSERT_NE(nullptr, boost::dynamic_pointer_cast<cc_action_die>(next));
    EXPECT_EQ(idle, next->continuation());
}

TEST(Idle, AMortarNeverPicksATargetInsideItsMinimumRange) {
    for (bool far_one : {true, false}) {
        sim_test_world world;
        cc_unit* mortar = world.add(0, kTeamDefender, units::kMortar, {1000, 1000});
        add_still(world, 1, kTeamAttacker, units::kSoldier, {1100, 1000});  // 50 from edge to edge
        if (far_one) add_still(world, 2, kTeamAttacker, units::kSoldier, {1300, 1000});
        std::vector<int32_t> chosen;
        log_choices(*mortar, chosen);
        auto idle = make_idle_action();
        mortar->set_action(idle);
        world.map.step();
        if (far_one) {
            EXPECT_EQ((std::vector<int32_t>{2}), chosen);
            EXPECT_EQ(2, chain_of(mortar->action()).attack->target_id());
        } else {
            EXPECT_TRUE(chosen.empty());
            EXPECT_EQ(idle, mortar->action());
        }
    }
}

TEST(Idle, PrioritiesComeFirstAndWallsAreNeverChosenByThem) {
    // The soldier puts towers (kind 1) before gold mines (kind 2): the far tower wins.
    sim_test_world world;
    cc_unit* soldier = world.add(0, kTeamAttacker, units::kSoldier, {500, 1010});
    add_still(world, 1, kTeamDefender, units::kGoldMine, {600, 1010});
    cc_unit* tower = add_still(world, 2, kTeamDefender, units::kTower, {1500, 1010});
    std::vector<int32_t> chosen;
    log_choices(*soldier, chosen);
    soldier->set_action(make_idle_action());
    world.map.step();
    decided_chain chain = chain_of(soldier->action());
    ASSERT_NE(nullptr, chain.move);
    EXPECT_EQ(tower->id(), chain.attack->target_id());
    EXPECT_EQ((std::vector<int32_t>{2}), chosen);
    // With the tower gone the mine is next; it is in reach, so the attack starts at once.
    tower->set_hp(0);
    soldier->set_position({560, 1010});
    soldier->set_action(make_idle_action());
    soldier->set_think_timer(0);
    world.map.step();
    chain = chain_of(soldier->action());
    EXPECT_EQ(nullptr, chain.move);
    EXPECT_EQ(1, chain.attack->target_id());

    // A soldier whose first priority names walls passes the wall beside it by and goes for the
    // kind of its second priority.
    sim_test_world walls;
    cc_unit* wall_first = walls.add(0, kTeamAttacker, units::kWallFirst, {500, 1010});
    add_still(walls, 1, kTeamDefender, units::kWall, {525, 1060});
    add_still(walls, 2, kTeamDefender, units::kGoldMine, {1500, 1010});
    wall_first->set_action(make_idle_action());
    walls.map.step();
    EXPECT_EQ(2, chain_of(wall_first->action()).attack->target_id());
}

TEST(Idle, APathThroughAnEnemyWallAttacksTheWallFromTheFirstPointInReach) {
    sim_test_world world;
    cc_unit* soldier = world.add(0, kTeamAttacker, units::kSoldier, {200, 1012});
    add_still(world, 1, kTeamDefender, units::kTower, {1500, 1000});
    wall_line(world, 2, 1025);
    std::vector<int32_t> chosen;
    log_choices(*soldier, chosen);
    soldier->set_action(make_idle_action());
    world.map.step();

    const decided_chain chain = chain_of(soldier->action());
    ASSERT_NE(nullptr, chain.move);
    ASSERT_NE(nullptr, chain.attack);
    cc_unit* wall = world.map.find_unit(chain.attack->target_id());
    ASSERT_NE(nullptr, wall);
    EXPECT_EQ(kUnitKindWall, wall->info().type);
    EXPECT_EQ((std::vector<int32_t>{wall->id()}), chosen);
    EXPECT_EQ(soldier->action(), chain.move);
    EXPECT_EQ(80, chain.move->stand_off());  // range 30 + half sizes 50
    EXPECT_EQ(wall->id(), chain.move->chase_id());
    // The walk ends at the first point of the path from which the wall is in reach.
    std::vector<cc_point<int32_t>> path(chain.move->path().begin(), chain.move->path().end());
    ASSERT_GE(path.size(), 2u);
    EXPECT_TRUE(in_attack_range(*soldier, *wall, path.back()));
    for (size_t i = 0; i + 1 < path.size(); ++i) EXPECT_FALSE(in_attack_range(*soldier, *wall, path[i])) << i;
    // The soldier's crowding already counts where it will stand.
    EXPECT_EQ((cc_point<int32_t>{path.back().x / 25, path.back().y / 25}), soldier->crowd_cell());
}

TEST(Idle, AStandingUnitThatMustBeActivatedWaits53TicksOnce) {
    sim_test_world world;
    cc_unit* tower = world.add(0, kTeamDefender, units::kDormantTower, {1000, 1000});
    cc_unit* first = add_still(world, 1, kTeamAttacker, units::kSoldier, {1100, 1000});
    add_still(world, 2, kTeamAttacker, units::kSoldier, {1000, 1150});
    ASSERT_FALSE(tower->active());
    tower->set_action(make_idle_action());

    std::vector<int32_t> thinking;  // the ticks in which the tower decides
    int32_t attack_from = -1;
    while (attack_from < 0 && world.map.tick() < 200) {
        const int32_t tick = world.map.tick();
        if (tower->think_timer() == 0) thinking.push_back(tick);
        world.map.step();
        if (tick == 0) {
            EXPECT_EQ(kAnimActivate, tower->anim());
            EXPECT_TRUE(tower->active());
            EXPECT_EQ(53, tower->activation_tick());
        }
        if (chain_of(tower->action()).attack) attack_from = tick;
    }
    // Its first attack comes at its first decision from tick 53 on.
    const auto first_due = std::find_if(thinking.begin(), thinking.end(), [](int32_t t) { return t >= 53; });
    ASSERT_NE(thinking.end(), first_due);
    EXPECT_EQ(*first_due, attack_from);
    EXPECT_GT(thinking.size(), 2u);

    // A later target: no further wait, the attack comes at the next decision.
    first->set_hp(0);
    int32_t next_attack = -1;
    int32_t next_decision = -1;
    while (next_attack < 0 && world.map.tick() < 400) {
        const int32_t tick = world.map.tick();
        const bool deciding = tower->think_timer() == 0 && boost::dynamic_pointer_cast<cc_action_idle>(tower->action());
        world.map.step();
        if (deciding && next_decision < 0) next_decision = tick;
        const decided_chain chain = chain_of(tower->action());
        if (chain.attack && chain.attack->target_id() == 2) next_attack = tick;
    }
    EXPECT_EQ(next_decision, next_attack);
}

TEST(Idle, AStrikeBackUnitGoesForTheHeroThatHitItFirst) {
    sim_test_world world;
    cc_unit* guard = world.add(0, kTeamDefender, units::kGuard, {1000, 1000});
    add_still(world, 1, kTeamAttacker, units::kSoldier, {1060, 1000});
    cc_unit* hero = add_still(world, 2, kTeamAttacker, units::kHero, {1400, 1000});
    guard->take_damage(1, hero);
    ASSERT_EQ(hero->id(), guard->strike_back_target());
    guard->set_action(make_idle_action());
    world.map.step();
    EXPECT_EQ(hero->id(), chain_of(guard->action()).attack->target_id());
    // Once the hero is gone the guard forgets it.
    hero->set_hp(0);
    guard->set_action(make_idle_action());
    guard->set_think_timer(0);
    world.map.step();
    EXPECT_EQ(-1, guard->strike_back_target());
    EXPECT_EQ(1, chain_of(guard->action()).attack->target_id());
}

TEST(Idle, TheWallBreakerGoesForTheWallInItsWayElseTheNearestWall) {
    // A wall between it and the tower: it walks up to that wall without announcing a choice.
    sim_test_world world;
    cc_unit* breaker = world.add(0, kTeamAttacker, units::kWallBreaker, {200, 1012});
    add_still(world, 1, kTeamDefender, units::kTower, {1500, 1000});
    wall_line(world, 2, 1025);
    std::vector<int32_t> chosen;
    log_choices(*breaker, chosen);
    breaker->set_action(make_idle_action());
    world.map.step();
    decided_chain chain = chain_of(breaker->action());
    ASSERT_NE(nullptr, chain.move);
    cc_unit* wall = world.map.find_unit(chain.attack->target_id());
    EXPECT_EQ(kUnitKindWall, wall->info().type);
    EXPECT_EQ(70, chain.move->stand_off());  // range 20 + half sizes 50
    const cc_point<int32_t> last = chain.move->path().back();
    EXPECT_LE((wall->position().x - last.x) * (wall->position().x - last.x) +
                  (wall->position().y - last.y) * (wall->position().y - last.y),
              70 * 70);
    EXPECT_TRUE(chosen.empty());

    // No wall in the way: it walks to the nearest wall, planning its own path.
    sim_test_world open;
    cc_unit* second = open.add(0, kTeamAttacker, units::kWallBreaker, {200, 1012});
    add_still(open, 1, kTeamDefender, units::kTower, {500, 1000});
    add_still(open, 2, kTeamDefender, units::kWall, {1500, 1500});
    add_still(open, 3, kTeamDefender, units::kWall, {1000, 200});
    log_choices(*second, chosen);
    second->set_action(make_idle_action());
    open.map.step();
    chain = chain_of(second->action());
    ASSERT_NE(nullptr, chain.move);
    EXPECT_TRUE(chain.move->path().empty());
    EXPECT_EQ((cc_point<int32_t>{1000, 200}), chain.move->target_point());
    EXPECT_EQ(3, chain.attack->target_id());
    EXPECT_EQ((std::vector<int32_t>{3}), chosen);

    // No wall at all: it decides as any troop.
    sim_test_world bare;
    cc_unit* third = bare.add(0, kTeamAttacker, units::kWallBreaker, {200, 1012});
    add_still(bare, 1, kTeamDefender, units::kTower, {500, 1000});
    third->set_action(make_idle_action());
    bare.map.step();
    EXPECT_EQ(1, chain_of(third->action()).attack->target_id());
}

TEST(HeroDefence, ADefendingHeroWalksBackInThePreparationAndFightsOnlyInBattle) {
    sim_test_world world(false);
    cc_hero* hero = world.add<cc_hero>(0, kTeamDefender, units::kGuardHero, {1100, 1000});
    hero->set_guard_point({1000, 1000});
    hero->set_guard_radius(500);
    hero->set_return_to_guard(true);
    cc_unit* soldier = add_still(world, 1, kTeamAttacker, units::kSoldier, {1160, 1000});

    // Preparation: the battle flag is off, yet the hero acts: it walks home and does not fight.
    for (int i = 0; i < 60; ++i) world.map.step();
    EXPECT_EQ((cc_point<int32_t>{1000, 1000}), hero->position());
    EXPECT_EQ(kAnimStand, hero->anim());
    auto defence = boost::dynamic_pointer_cast<cc_hero_defence_action>(hero->action());
    ASSERT_NE(nullptr, defence);
    EXPECT_FALSE(defence->engaged());
    EXPECT_EQ(100, soldier->hp());

    // The battle: its scan finds the soldier within 500 and it goes to fight it.
    world.map.set_battle_active(true);
    std::vector<int32_t> chosen;
    log_choices(*hero, chosen);
    for (int i = 0; i < 100; ++i) world.map.step();
    EXPECT_EQ((std::vector<int32_t>{1}), chosen);
    EXPECT_LT(soldier->hp(), 100);
}

TEST(HeroDefence, ItScansOnceThenCountsDown50TicksAndIgnoresEnemiesBeyondItsRadius) {
    sim_test_world world;
    cc_hero* hero = world.add<cc_hero>(0, kTeamDefender, units::kGuardHero, {1000, 1000});
    hero->set_guard_point({1000, 1000});
    hero->set_guard_radius(500);
    cc_unit* soldier = add_still(world, 1, kTeamAttacker, units::kSoldier, {1501, 1000});
    world.map.step();
    auto defence = boost::dynamic_pointer_cast<cc_hero_defence_action>(hero->action());
    ASSERT_NE(nullptr, defence);
    EXPECT_FALSE(defence->engaged());
    EXPECT_EQ(50, defence->scan_countdown());  // scanned on its first tick
    // The soldier steps within the radius: seen at the next scan, when the countdown has run
    // from 50 down through 0.
    soldier->set_position({1500, 1000});
    int32_t engaged_at = -1;
    while (engaged_at < 0 && world.map.tick() < 200) {
        const int32_t tick = world.map.tick();
        world.map.step();
        if (defence->engaged()) engaged_at = tick;
    }
    EXPECT_EQ(51, engaged_at);
}
