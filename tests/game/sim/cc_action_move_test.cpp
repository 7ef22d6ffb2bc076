/*
 * Runs moves in a small test world and checks how many ticks a leg takes, where the unit stands,
 * when a chase is cancelled and which bytes reach the checksum. The usual pattern is to give a
 * unit a move chained to a tagged_action, then step the map or call update directly. What the unit
 * holds afterwards tells the outcome: the move while it runs, its continuation after a normal end,
 * null when a cancelled chain ends or nothing follows. The last two tests check the path helpers
 * on plain lists, without units.
 */
#include "game/sim/cc_action_move.h"

#include <gtest/gtest.h>

#include "game/sim/cc_action_die.h"
#include "game/sim/cc_action_visible.h"
#include "game/sim/cc_unit_signals.h"
#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;

namespace {

using point_list = std::vector<cc_point<int32_t>>;

// A test double of the kinds a move hands over to: keeps running and feeds its tag after its
// continuation's, as the attack (278) and the idle (757) do.
class tagged_action : public cc_action {
public:
    explicit tagged_action(int32_t tag) : m_tag(tag) {}
    // Answering itself keeps it as the unit's action, so a test can compare pointers to see that
    // the move has handed over.
    cc_action_ptr update(cc_unit&) override { return self(); }
    void checksum(cc_checksum& sum) const override {
        // The base call feeds the continuation's bytes, so it has to come before the tag: 278
        // followed by 757 gives 757, 278.
        cc_action::checksum(sum);
        feed_i32(sum, m_tag);
    }

private:
    int32_t m_tag;
};

std::vector<unsigned char> action_move_bytes_of(const std::vector<int32_t>& values) {
    recording_checksum sum;
    for (int32_t value : values) feed_i32(sum, value);
    return sum.fed;
}

// Steps the map until the unit's action is no longer `action`; answers the ticks it took.
int32_t ticks_until_done(sim_test_world& world, cc_unit& unit, const cc_action_ptr& action) {
    int32_t ticks = 0;
    // The pointer changes to the continuation or to null when the move ends. The cap stops a move
    // that does not end from hanging the test; the caller's next checks then find the old action
    // still in place.
    while (unit.action() == action && ticks < 10000) {
        world.map.step();
        ++ticks;
    }
    return ticks;
}

}  // namespace

TEST(Move, ALegOf25UnitsAtSpeed3000Takes8TicksAndLandsExactly) {
    sim_test_world world;
    cc_unit* unit = world.add(0, kTeamAttacker, fixture_units::kSoldier, {100, 100});
    ASSERT_EQ(3000, unit->move_speed());
    auto next = make_action<tagged_action>(1);
    auto move = make_move({{125, 100}});
    unit->set_action(cc_action::then(move, next));
    std::vector<int32_t> xs;
    for (int tick = 0; tick < 8; ++tick) {
        world.map.step();
        xs.push_back(unit->position().x);
    }
    // The leg takes 25 x 1000 / 3000 = 8 ticks, rounded down. The positions fit 25 x tick / 8
    // truncated: 21 units after the seventh tick, then 25, so the last step is 4 units and no
    // remainder is lost.
    EXPECT_EQ((std::vector<int32_t>{103, 106, 109, 112, 115, 118, 121, 125}), xs);
    EXPECT_EQ(8, move->leg_steps());
    EXPECT_EQ(100, unit->position().y);
    EXPECT_EQ(64, unit->facing());
    EXPECT_EQ(kAnimWalk, unit->anim());
    EXPECT_EQ(next, unit->action());  // an uncancelled move answers its continuation
}

TEST(Move, LegTicksFollowLengthAndSpeed) {
    struct Case {
        const char* name;
        cc_point<int32_t> to;
        int32_t speed;
        int32_t ticks;
    };
    const Case cases[] = {
        {"shorter than one tick's walk", {102, 100}, 3000, 1},
        {"a zero leg", {100, 100}, 3000, 1},
        {"diagonal: 70.7 units", {150, 150}, 3000, 23},
        // A speed brought down to 0 by a buff times the leg as the slowest walk.
        {"no speed left", {125, 100}, 0, 25000},
    };
    for (const auto& c : cases) {
        sim_test_world world;
        cc_unit* unit = world.add(0, kTeamAttacker, fixture_units::kSoldier, {100, 100});
        unit->set_move_speed(c.speed);
        auto move = make_move({c.to});
        unit->set_action(move);
        // One step is enough to read the leg's length, so the 25000 ticks are not walked out. The
        // counts are length x 1000 / speed rounded down, but at least one: 2000 / 3000 gives 0 and
        // becomes 1, and speed 0 counts as 1.
        world.map.step();
        EXPECT_EQ(c.ticks, move->leg_steps()) << c.name;
        if (c.ticks == 1) {
            EXPECT_EQ(c.to, unit->position()) << c.name;
        }
    }
}

TEST(Move, APlannedMoveStartsWithAZeroLegAndEndsOnItsTarget) {
    sim_test_world world;
    cc_unit* unit = world.add(0, kTeamAttacker, fixture_units::kSoldier, {110, 113});
    auto move = make_planned_move({300, 113}, 0);
    unit->set_action(move);
    world.map.step();
    EXPECT_EQ(1, move->leg_steps());
    EXPECT_EQ((cc_point<int32_t>{110, 113}), unit->position());  // the first point is its own position
    EXPECT_EQ((cc_point<int32_t>{300, 113}), move->path().back());
    // About 190 units remain at 3 a tick; the loose bound only rules out a jump straight to the
    // target.
    EXPECT_GT(ticks_until_done(world, *unit, move), 1);
    EXPECT_EQ((cc_point<int32_t>{300, 113}), unit->position());
    EXPECT_EQ(nullptr, unit->action());
}

TEST(Move, APlannedMoveWithoutAPathEndsAtOnce) {
    sim_test_world world;
    cc_unit* unit = world.add(0, kTeamAttacker, fixture_units::kSoldier, {110, 113});
    auto next = make_action<tagged_action>(1);
    // No cell lies within 10 units of a point far off the world.
    unit->set_action(cc_action::then(make_planned_move({90000, 90000}, 10), next));
    world.map.step();
    EXPECT_EQ(next, unit->action());
    EXPECT_EQ((cc_point<int32_t>{110, 113}), unit->position());
}

TEST(Move, AChaseIsCancelledOnlyWhenTheMoverThinksAfterTheTargetRanOff) {
    struct Case {
        const char* name;
        int32_t moved;
        // Counted from 1; -1 means the move is still not cancelled after ten ticks.
        int32_t cancelled_at;
    };
    const Case cases[] = {
        {"101 units: cancelled when the think timer fires", 101, 3},
        {"100 units: never asked", 100, -1},
    };
    for (const auto& c : cases) {
        sim_test_world world;
        cc_unit* mover = world.add(0, kTeamAttacker, fixture_units::kSoldier, {100, 100});
        // A unit that never acts, so that only the test moves it.
        cc_unit* target = world.add(1, kTeamDefender, fixture_units::kGoldMine, {1000, 100});
        // The target's later position is measured against the one passed here; moving the target
        // does not change the point the mover walks to.
        auto move = make_chase_move({{1000, 100}}, target->id(), target->position(), 30);
        mover->set_action(cc_action::then(move, make_action<tagged_action>(1)));
        // With 2 on the timer, two steps count it down and the third fires, which gives the
        // expected tick 3.
        mover->set_think_timer(2);
        target->set_position({1000, 100 + c.moved});
        int32_t cancelled_at = -1;
        for (int32_t tick = 1; tick <= 10 && cancelled_at < 0; ++tick) {
            world.map.step();
            if (move->cancelled()) cancelled_at = tick;
        }
        EXPECT_EQ(c.cancelled_at, cancelled_at) << c.name;
        if (c.cancelled_at < 0) {
            // The timer is consulted only once the target is more than 100 units off, so here it
            // has not even counted down.
            EXPECT_EQ(2, mover->think_timer()) << c.name;
        }
        // The cancellation waits for the end of the leg, then ends the whole chain.
        EXPECT_EQ(move, mover->action()) << c.name;
        if (c.cancelled_at > 0) {
            // The leg is 900 units, about 300 ticks, far below the helper's cap. The mover still
            // walks to the old point, not to where the target went.
            ticks_until_done(world, *mover, move);
            EXPECT_EQ(nullptr, mover->action()) << c.name;
            EXPECT_EQ((cc_point<int32_t>{1000, 100}), mover->position()) << c.name;
        }
    }
}

TEST(Move, AChasedUnitThatLeftTheMapCancelsAtOnce) {
    sim_test_world world;
    cc_unit* mover = world.add(0, kTeamAttacker, fixture_units::kSoldier, {100, 100});
    cc_unit* target = world.add(1, kTeamDefender, fixture_units::kSoldier, {1000, 100});
    auto move = make_chase_move({{1000, 100}}, target->id(), target->position(), 30);
    mover->set_action(move);
    // The chase knows its target by id, so removing the unit before the first step makes the
    // lookup fail. The target pointer must not be used after this.
    world.map.remove_unit(target);
    world.map.step();
    EXPECT_TRUE(move->cancelled());
    EXPECT_EQ(0, mover->think_timer());  // the timer was not asked
}

TEST(Move, ADeadMoverFinishesAtOnce) {
    sim_test_world world;
    cc_unit* unit = world.add(0, kTeamAttacker, fixture_units::kSoldier, {100, 100});
    auto next = make_action<tagged_action>(1);
    auto move = cc_action::then(make_move({{200, 100}}), next);
    unit->take_damage(1000, nullptr);
    // Calling update directly leaves out the map step, so the result comes from the move's own
    // check of the unit.
    EXPECT_EQ(next, move->update(*unit));
    EXPECT_EQ((cc_point<int32_t>{100, 100}), unit->position());
}

TEST(Move, TheChecksumOfAMoveAttackIdleChain) {
    auto chain = cc_action::then(make_chase_move({{1, 2}, {3, 4}}, 7, {50, 60}, 30),
                                 cc_action::then(make_action<tagged_action>(278), make_action<tagged_action>(757)));
    recording_checksum sum;
    chain->checksum(sum);
    // The last action first; the chase id and the leg are not fed.
    EXPECT_EQ(action_move_bytes_of({757, 278, 652, 1, 2, 3, 4, 0, 0, 30, 50, 60}), sum.fed);

    recording_checksum planned;
    make_planned_move({300, 400}, 25)->checksum(planned);
    // The path is planned only when the action runs, so no points are fed here: goal, distance and
    // an unset target position follow 652 directly.
    EXPECT_EQ(action_move_bytes_of({652, 300, 400, 25, 0, 0}), planned.fed);
}

TEST(Move, DieAndVisibleActions) {
    sim_test_world world;
    cc_unit* unit = world.add(0, kTeamAttacker, fixture_units::kSoldier, {100, 100});
    auto die = cc_action::then(make_action<cc_action_die>(), make_action<tagged_action>(757));
    EXPECT_EQ(die, die->update(*unit));
    recording_checksum died;
    die->checksum(died);
    EXPECT_EQ(action_move_bytes_of({757, 411}), died.fed);

    int32_t changes = 0;
    unit->signals().visible_changed.connect([&](int32_t) { ++changes; });
    auto next = make_action<tagged_action>(1);
    auto hide = cc_action::then(make_action<cc_action_visible>(false), next);
    EXPECT_EQ(next, hide->update(*unit));
    // The second update finds the unit already hidden; the count below stays at 1 because the
    // signal fires only on a change.
    EXPECT_EQ(next, hide->update(*unit));
    EXPECT_FALSE(unit->visible());
    EXPECT_EQ(1, changes);
    recording_checksum shown;
    hide->checksum(shown);
    EXPECT_EQ(action_move_bytes_of({1}), shown.fed);  // only its continuation's
}

TEST(SmoothPath, MovesAStepBeforeARunWhenTheNewCellsAreFree) {
    struct Case {
        const char* name;
        point_list cells;
        point_list blocked;
        point_list smoothed;
    };
    // In the first case the steps are right, down, down, right. Moving the last one before the run
    // gives right, right, down, down through (2, 0) and (2, 1), and both ends stay put. Blocking
    // (2, 1) refuses the swap; in the off-grid case the new cell would be (-1, 1).
    const Case cases[] = {
        {"one step moved", {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}}, {}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
        {"refused through a blocked cell",
         {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}},
         {{2, 1}},
         {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}}},
        {"a longer run",
         {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 3}},
         {},
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}}},
        {"no d1 step after the run",
         {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}},
         {},
         {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {"refused off the grid", {{1, 1}, {0, 1}, {0, 0}, {-1, 0}}, {}, {{1, 1}, {0, 1}, {0, 0}, {-1, 0}}},
        {"too short", {{0, 0}, {1, 1}}, {}, {{0, 0}, {1, 1}}},
    };
    for (const auto& c : cases) {
        sim_test_world world;
        for (auto cell : c.blocked) world.map.set_cell_blocked(cell, true, nullptr);
        point_list cells = c.cells;
        smooth_path(world.map, cells);
        EXPECT_EQ(c.smoothed, cells) << c.name;
    }
}

TEST(FindPathPoints, KeepsTheStartOffsetAndEndsOnTheTargetWithoutStandOff) {
    sim_test_world world;
    point_list points;
    // Cells are 25 units wide: (110, 113) is cell (4, 4) plus the offset (10, 13), which the
    // points keep. The target lies in cell (8, 4). Cell (6, 4) has its corner at (150, 100),
    // exactly 50 away, and 150 + 10 gives the 160 below.
    EXPECT_TRUE(find_path_points(world.map, {110, 113}, {212, 113}, 50, points));
    ASSERT_FALSE(points.empty());
    EXPECT_EQ((cc_point<int32_t>{110, 113}), points.front());
    for (auto point : points) {
        EXPECT_EQ(10, point.x % 25);
        EXPECT_EQ(13, point.y % 25);
    }
    // Cells within 50 of the goal cell's corner (200, 100): the walk stops at cell (6, 4).
    EXPECT_EQ((cc_point<int32_t>{160, 113}), points.back());

    point_list exact;
    EXPECT_TRUE(find_path_points(world.map, {110, 113}, {212, 113}, 0, exact));
    EXPECT_EQ((cc_point<int32_t>{212, 113}), exact.back());
    // The target replaces the last cell's own point (210, 113), so the final leg runs from 185 to
    // 212, 27 units.
    EXPECT_EQ((cc_point<int32_t>{185, 113}), exact[exact.size() - 2]);
}
