/*
 * Exercises a single unit inside a small simulated world: when it thinks, when its action and
 * buffs run, how it turns, how damage changes it and how it fills the crowding grid. Tests either
 * call one method directly or advance the whole map with step(), which drives the unit's buffs and
 * its action. Results are read back from the unit's getters, from lambdas connected to its signals
 * before the call under test, and from a log that the test's own buff class writes. Many expected
 * numbers rest on the fixture records and on the world's random draws, so a change to either
 * shifts them.
 */
#include "game/sim/cc_unit.h"

#include <gtest/gtest.h>

#include "game/sim/cc_buff.h"
#include "game/sim/cc_map_signals.h"
#include "game/sim/cc_random.h"
#include "game/sim/cc_unit_signals.h"
#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;

namespace {

using pair_list = std::vector<std::pair<int32_t, int32_t>>;

// A buff that lasts a number of ticks and logs what happens to it.
class logged_buff : public cc_buff {
public:
    // The log is kept by reference and written on attach and detach, so the caller's vector must
    // outlive those calls.
    logged_buff(int32_t type, int32_t ticks, std::vector<std::string>& log, std::string name)
        : m_type(type), m_remaining(ticks), m_log(log), m_name(std::move(name)) {}
    int32_t type_id() const override { return m_type; }
    void on_attach(cc_unit&) override { m_log.push_back("attach " + m_name); }
    void on_detach(cc_unit&) override { m_log.push_back("detach " + m_name); }
    // Answers true once the count is used up: a buff made with 2 ticks answers false, then true,
    // and one made with 1 expires on its first tick.
    bool tick(cc_unit&) override { return --m_remaining <= 0; }
    // Halving makes the number of buffs visible in the result: one buff lets half through, two let
    // a quarter through.
    void modify_incoming_damage(cc_unit&, cc_unit*, int32_t& amount) override { amount /= 2; }
    void modify_outgoing_damage(cc_unit&, cc_unit&, int32_t&) override {}
    void checksum(cc_checksum&) const override {}

private:
    int32_t m_type;
    int32_t m_remaining;
    std::vector<std::string>& m_log;
    std::string m_name;
};

}  // namespace

TEST(UnitThinking, ANewUnitThinksAtOnceThenWaitsItsDrawnDelay) {
    sim_test_world world;
    cc_unit* unit = world.add(0, kTeamAttacker, fixture_units::kSoldier, {100, 100});
    EXPECT_TRUE(unit->think_due());
    EXPECT_EQ(10, unit->think_timer());  // (3499211612 mod 500 + 200) / 30
    // The call itself counts the timer down, so a delay of 10 means ten false answers and a true
    // one on the eleventh call.
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(unit->think_due()) << i;
    EXPECT_TRUE(unit->think_due());
    EXPECT_EQ(16, unit->think_timer());  // (581869302 mod 500 + 200) / 30
    // The last number drawn is still the one that gave the delay of 16.
    EXPECT_EQ(581869302u, world.map.random().last());
}

TEST(UnitThinking, DelaysRunFromSixToTwentyThreeTicks) {
    struct Case {
        uint32_t draw;
        int32_t ticks;
    };
    // The remainder spans 0 to 499, so 499 gives 699 / 30 = 23 and 500 wraps round to 6. Division
    // truncates: 29 gives 229 / 30 = 7. The largest draw has remainder 295 and gives 16, which
    // holds only if the draw stays unsigned.
    const Case cases[] = {{0, 6}, {4294967295u, 16}, {499, 23}, {500, 6}, {3499211612u, 10}, {29, 7}};
    for (const auto& c : cases) EXPECT_EQ(c.ticks, cc_unit::think_delay(c.draw)) << c.draw;
}

TEST(UnitUpdate, RunsTheActionOnlyInBattleAndNotUnderWork) {
    sim_test_world world(false);
    cc_unit* unit = world.add(0, kTeamAttacker, fixture_units::kSoldier, {100, 100});
    int runs = 0;
    unit->set_action(make_action<scripted_action>([&](cc_unit&) { ++runs; }));
    std::vector<std::string> log;
    // Two ticks match the two steps below: the first leaves 1, the second reaches 0 and detaches
    // the buff.
    unit->add_buff(std::make_shared<logged_buff>(3, 2, log, "a"));

    world.map.step();
    world.map.step();
    EXPECT_EQ(0, runs);
    // Buffs count down whether or not the battle runs.
    EXPECT_EQ((std::vector<std::string>{"attach a", "detach a"}), log);
    EXPECT_TRUE(unit->buffs().empty());

    world.map.set_battle_active(true);
    // The battle now runs, so the under-work flag alone holds the action back in this step.
    unit->set_under_work(true);
    world.map.step();
    EXPECT_EQ(0, runs);
    unit->set_under_work(false);
    world.map.step();
    EXPECT_EQ(1, runs);
}

TEST(UnitUpdate, AnActionAnsweringNullEndsTheChain) {
    sim_test_world world;
    cc_unit* unit = world.add(0, kTeamAttacker, fixture_units::kSoldier, {100, 100});
    struct ending : cc_action {
        // What update() returns becomes the unit's next action, so null leaves it with none.
        cc_action_ptr update(cc_unit&) override { return nullptr; }
    };
    unit->set_action(make_action<ending>());
    world.map.step();
    EXPECT_EQ(nullptr, unit->action());
}

TEST(UnitBuffs, ANewBuffReplacesTheOneOfItsKindAndExpiredOnesDetach) {
    sim_test_world world;
    cc_unit* unit = world.add(0, kTeamDefender, fixture_units::kGuard, {100, 100});
    std::vector<std::string> log;
    unit->add_buff(std::make_shared<logged_buff>(1, 5, log, "shield"));
    unit->add_buff(std::make_shared<logged_buff>(2, 1, log, "speed"));
    unit->add_buff(std::make_shared<logged_buff>(1, 5, log, "newer shield"));
    EXPECT_EQ((std::vector<std::string>{"attach shield", "attach speed", "detach shield", "attach newer shield"}), log);
    ASSERT_EQ(2u, unit->buffs().size());
    // The replaced shield leaves its slot and the newer one goes to the end, which moves the speed
    // buff to the front.
    EXPECT_EQ(2, unit->buffs()[0]->type_id());

    unit->take_damage(40, nullptr);  // each buff in turn halves what reaches the unit
    // 40 becomes 20 and then 10, taken from the guard's 300.
    EXPECT_EQ(290, unit->hp());

    log.clear();
    // One tick is taken off each buff: speed goes from 1 to 0 and detaches, the newer shield goes
    // from 5 to 4 and stays.
    unit->expire_buffs();
    EXPECT_EQ((std::vector<std::string>{"detach speed"}), log);
    EXPECT_EQ(1, unit->buffs()[0]->type_id());
}

TEST(UnitFacing, DirectionOfPicksTheFirstBestOfThe32Directions) {
    struct Case {
        cc_point<int32_t> v;
        int32_t facing;
        int32_t direction;
    };
    // A full turn is 256, so the 32 directions are multiples of 8, with 0 along -y, 64 along +x
    // and 128 along +y. The vector (1000, 400) lies at about 79.5 on that scale, so 80 is nearest.
    // The facing matters only for the zero vector.
    const Case cases[] = {
        {{0, 0}, 13, 13},  // the zero vector keeps the facing, multiple of 8 or not
        {{0, 0}, 64, 64},   {{0, -5}, 100, 0},  {{1, 0}, 0, 64},      {{0, 1}, 0, 128},
        {{-1, -1}, 0, 224}, {{1, -1000}, 0, 0}, {{1000, 400}, 0, 80}, {{-2199, 2199}, 0, 160},
    };
    for (const auto& c : cases) EXPECT_EQ(c.direction, cc_unit::direction_of(c.v, c.facing)) << c.v.x << "," << c.v.y;
}

TEST(UnitFacing, TurnsTwoStepsTowardATargetAndSnapsWithinOne) {
    struct Case {
        int32_t facing;
        cc_point<int32_t> target;
        int32_t turned;
    };
    const cc_point<int32_t> at{1000, 1000};
    // The offset (52, -261) points along direction 8. From 6 or 10 a full step of two lands on it,
    // while from 7 or 9 the turn stops there instead of overshooting. Facings wrap at 256, so 254
    // plus two is 0 and 0 minus two is 254.
    const Case cases[] = {
        {0, {1000, 1500}, 254},  // half turn: the negative way
        {0, {1500, 1000}, 2},   {7, {1052, 739}, 8},  {9, {1052, 739}, 8},
        {6, {1052, 739}, 8},    {10, {1052, 739}, 8}, {250, {1000, 500}, 252},
        {254, {1000, 500}, 0},  {1, {1000, 500}, 0},  {64, {1500, 1000}, 64},
    };
    for (const auto& c : cases) {
        sim_test_world world;
        cc_unit* unit = world.add(0, kTeamDefender, fixture_units::kTower, at);
        cc_unit* target = world.add(1, kTeamAttacker, fixture_units::kSoldier, c.target);
        unit->set_facing(c.facing);
        // Connected after set_facing(), so only changes made by face_towards() are counted.
        int facing_signals = 0, anim_signals = 0;
        unit->signals().facing_changed.connect([&](int32_t) { ++facing_signals; });
        unit->signals().anim_changed.connect([&](int32_t) { ++anim_signals; });
        unit->face_towards(target);
        EXPECT_EQ(c.turned, unit->facing()) << "from " << c.facing;
        EXPECT_EQ(c.turned != c.facing ? 1 : 0, facing_signals) << "from " << c.facing;
        // The aim pose is taken even when the unit already faces the target, as in the last row.
        EXPECT_EQ(kAnimAim, unit->anim());
        EXPECT_EQ(1, anim_signals);
        unit->face_towards(nullptr);
        EXPECT_EQ(c.turned, unit->facing());
    }
}

TEST(UnitFacing, FacingVectorIsTheTableEntryOfFacingOverEight) {
    sim_test_world world;
    cc_unit* unit = world.add(0, kTeamDefender, fixture_units::kTower, {1000, 1000});
    unit->set_facing(79);
    // 79 / 8 is 9 in whole numbers, so entry 9 is read although 79 itself is no multiple of 8.
    EXPECT_EQ((cc_point<int32_t>{1305, 259}), unit->facing_vector());
    // The unit's own position gives the zero vector, which keeps the facing.
    unit->face_point({1000, 1000});
    EXPECT_EQ(79, unit->facing());
    // Unlike face_towards(), this reaches the new direction in one call, from 79 straight to 0.
    unit->face_point({1000, 0});
    EXPECT_EQ(0, unit->facing());
}

TEST(UnitDamage, HealingStopsAtHpMaxWithOneSignal) {
    sim_test_world world;
    cc_unit* unit = world.add(0, kTeamAttacker, fixture_units::kSoldier, {100, 100});
    pair_list changes;
    unit->signals().hp_changed.connect([&](int32_t old_hp, int32_t new_hp) { changes.emplace_back(old_hp, new_hp); });
    unit->take_damage(10, nullptr);
    // Negative damage heals: 90 + 50 would be 140, is capped at 100, and the signal carries the
    // capped value.
    unit->take_damage(-50, nullptr);
    EXPECT_EQ(100, unit->hp());
    EXPECT_EQ((pair_list{{100, 90}, {90, 100}}), changes);

    changes.clear();
    unit->take_damage(-50, nullptr);  // already full
    unit->take_damage(0, nullptr);
    EXPECT_EQ(pair_list{}, changes);

    // Above its maximum (a lowered maximum) a heal changes nothing; damage still lands.
    unit->set_hp_max(60);
    unit->take_damage(-5, nullptr);
    EXPECT_EQ(100, unit->hp());
    // The result is 100 - 30 = 70; damage does not first pull the hit points down to the maximum
    // of 60.
    unit->take_damage(30, nullptr);
    EXPECT_EQ(70, unit->hp());
}

TEST(UnitDamage, AStrikeBackUnitTurnsOnTheFirstHeroThatHitsIt) {
    struct Case {
        int32_t victim;
        int32_t attacker;
        bool turns;
    };
    const Case cases[] = {
        {fixture_units::kGuard, fixture_units::kHero, true},
        {fixture_units::kGuard, fixture_units::kSoldier, false},  // not a hero
        {fixture_units::kSoldier, fixture_units::kHero, false},   // no strike_back in its record
    };
    for (const auto& c : cases) {
        sim_test_world world;
        cc_unit* victim = world.add(0, kTeamDefender, c.victim, {500, 500});
        cc_unit* attacker = world.add(1, kTeamAttacker, c.attacker, {540, 500});
        // Gives the victim an action to lose: turning on an attacker clears it, so a null action
        // below marks the turn.
        victim->set_action(make_action<think_only_action>());
        victim->take_damage(5, attacker);
        EXPECT_EQ(c.turns ? 1 : -1, victim->strike_back_target()) << c.victim << " hit by " << c.attacker;
        EXPECT_EQ(c.turns, victim->action() == nullptr) << c.victim << " hit by " << c.attacker;
    }

    sim_test_world world;
    cc_unit* guard = world.add(0, kTeamDefender, fixture_units::kGuard, {500, 500});
    cc_unit* first = world.add(1, kTeamAttacker, fixture_units::kHero, {540, 500});
    cc_unit* second = world.add(2, kTeamAttacker, fixture_units::kHero, {460, 500});
    // Damage without an attacker leaves the target at -1, so the first hero can still claim it.
    guard->take_damage(5, nullptr);
    EXPECT_EQ(-1, guard->strike_back_target());
    guard->take_damage(5, first);
    // The hit by the first hero cleared the action; a new one shows that the second hero's hit
    // neither clears it nor changes the target.
    guard->set_action(make_action<think_only_action>());
    guard->take_damage(5, second);
    EXPECT_EQ(first->id(), guard->strike_back_target());
    EXPECT_NE(nullptr, guard->action());
}

TEST(UnitCrowding, AttackersCountTheirSpaceInTheirCrowdCell) {
    sim_test_world world;
    cc_unit* attacker = world.add(0, kTeamAttacker, fixture_units::kSoldier, {110, 60});
    cc_unit* defender = world.add(1, kTeamDefender, fixture_units::kSoldier, {110, 60});
    auto crowding = [&](int32_t x, int32_t y) { return world.map.cell_at({x, y})->crowding; };
    // Both units stand in this cell, yet only the attacker's 40 is counted.
    EXPECT_EQ(40, crowding(4, 2));

    attacker->set_position({130, 60});
    defender->set_position({130, 60});
    EXPECT_EQ(0, crowding(4, 2));
    EXPECT_EQ(40, crowding(5, 2));
    // The defender's crowd cell follows its position even though it adds nothing to the count.
    EXPECT_EQ((cc_point<int32_t>{5, 2}), defender->crowd_cell());

    // Outside the grid the last crowd cell in range stays.
    attacker->set_position({2300, 60});
    EXPECT_EQ((cc_point<int32_t>{5, 2}), attacker->crowd_cell());
    EXPECT_EQ(40, crowding(5, 2));

    // Removal must take the unit's share out of its remembered cell (5, 2), not out of the cell of
    // its position, which is off the grid.
    world.map.remove_unit(attacker);
    EXPECT_EQ(0, crowding(5, 2));
}
