/*
 * Drives the damage rules through two entry points: `outgoing_damage`, which works out a number
 * for an attacker and a target, and `attack_hit`, which lands a hit and changes units or bullets.
 * Each test builds its own `sim_test_world`, adds units under explicit ids, attacks, and then
 * reads hit points, bullets and whatever its signal handlers logged. Handlers are connected before
 * the first hit, since they note just what is emitted from then on. The expected numbers rest on
 * the fixture records, so changing a record moves them.
 */
#include "game/sim/cc_damage.h"

#include <gtest/gtest.h>

#include "game/sim/cc_buff.h"
#include "game/sim/cc_bullet.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_signals.h"
#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;
namespace units = fixture_units;

namespace {

// Doubles what its owner deals through `outgoing_damage`.
class doubling_buff : public cc_buff {
public:
    int32_t type_id() const override { return 2; }
    void on_attach(cc_unit&) override {}
    void on_detach(cc_unit&) override {}
    bool tick(cc_unit&) override { return false; }
    void modify_incoming_damage(cc_unit&, cc_unit*, int32_t&) override {}
    // `amount` is a reference, so the doubled value goes straight back to the caller: a base of 30
    // leaves as 60.
    void modify_outgoing_damage(cc_unit&, cc_unit&, int32_t& amount) override { amount *= 2; }
    void checksum(cc_checksum&) const override {}
};

// Logs the ids of the units the attacker reports hit.
void ids_hit(cc_unit& attacker, std::vector<int32_t>& log) {
    // The handler keeps a reference to `log`, so the vector has to outlive the hits reported to
    // it.
    attacker.signals().unit_hit.connect([&log](int32_t, cc_unit* unit) { log.push_back(unit->id()); });
}

}  // namespace

TEST(Damage, TroopMultipliersDependOnTheTargetsKind) {
    struct Case {
        int32_t attacker;
        int32_t target;
        int32_t damage;
    };
    const Case cases[] = {
        {units::kWallBreaker, units::kWall, 400},  // 10 x 40
        {units::kWallBreaker, units::kGoldMine, 10},
        {units::kGuard, units::kGoldMine, 20},  // sub-kind 2: 10 x 2 against kind 2
        {units::kGuard, units::kTower, 10},
        {units::kTowerBuster, units::kTower, 40},  // sub-kind 3: 10 x 4 against kind 1
        {units::kTowerBuster, units::kGoldMine, 10},
        {units::kHero, units::kWall, 40},  // only troops multiply
    };
    for (const auto& c : cases) {
        // A new world for each case, so the buff added below cannot reach the next one.
        sim_test_world world(false);
        cc_unit* attacker = world.add(0, kTeamAttacker, c.attacker, {100, 100});
        cc_unit* target = world.add(1, kTeamDefender, c.target, {1000, 1000});
        EXPECT_EQ(c.damage, outgoing_damage(*attacker, *target)) << c.attacker << " " << c.target;
        // Buffs change the damage before the multiplier.
        attacker->add_buff(std::make_shared<doubling_buff>());
        // For the wall breaker against a wall this is 10 x 2 x 40 = 800, twice the 400 above.
        EXPECT_EQ(2 * c.damage, outgoing_damage(*attacker, *target)) << c.attacker << " " << c.target;
    }
}

TEST(Damage, TheWallBreakerBlastsEveryWallWithinThreeRangesAndDies) {
    sim_test_world world(false);
    cc_unit* breaker = world.add(0, kTeamAttacker, units::kWallBreaker, {1000, 1000});
    // Reach: 3 x 20 + (50 + 50) / 2 = 110.
    cc_unit* wall = world.add(1, kTeamDefender, units::kWall, {1040, 1000});
    // Exactly 110 away, so the limit itself is within reach. The next wall stands 111 away and
    // keeps its 300 hit points.
    cc_unit* at_edge = world.add(2, kTeamDefender, units::kWall, {1000, 1110});
    cc_unit* beyond = world.add(3, kTeamDefender, units::kWall, {1000, 889});
    // Only 40 away, but not a wall, so the blast passes it over.
    cc_unit* mine = world.add(4, kTeamDefender, units::kGoldMine, {960, 1000});
    // A wall 50 away, spared because it belongs to the breaker's own team.
    cc_unit* own_wall = world.add(5, kTeamAttacker, units::kWall, {1000, 1050});
    std::vector<int32_t> hit;
    ids_hit(*breaker, hit);
    int32_t destructed = 0;
    breaker->signals().self_destructed.connect([&](int32_t) { ++destructed; });

    attack_hit(*breaker, *wall);
    // The aimed wall is logged once, although it is both the target and inside the blast.
    EXPECT_EQ((std::vector<int32_t>{1, 2}), hit);
    // 300 - 10 x 40 = -100: hit points are not stopped at 0.
    EXPECT_EQ(-100, wall->hp());
    EXPECT_EQ(-100, at_edge->hp());
    EXPECT_EQ(300, beyond->hp());
    EXPECT_EQ(400, mine->hp());
    EXPECT_EQ(300, own_wall->hp());
    EXPECT_EQ(0, breaker->hp());
    // One signal for the whole blast, not one for each wall hit.
    EXPECT_EQ(1, destructed);

    // Against anything but a wall it hits as any troop and lives.
    sim_test_world other(false);
    cc_unit* second = other.add(0, kTeamAttacker, units::kWallBreaker, {1000, 1000});
    cc_unit* target = other.add(1, kTeamDefender, units::kGoldMine, {1040, 1000});
    attack_hit(*second, *target);
    EXPECT_EQ(390, target->hp());
    EXPECT_EQ(50, second->hp());
}

TEST(Damage, ALineShotHitsEveryEnemyAheadWithin99UnitsOfTheLineForTheRawDamage) {
    sim_test_world world(false);
    cc_unit* tower = world.add(0, kTeamDefender, units::kLineTower, {1000, 1000});
    tower->set_facing(64);                               // along +x
    tower->add_buff(std::make_shared<doubling_buff>());  // not applied: the line deals raw damage
    struct Target {
        cc_point<int32_t> at;
        int32_t team;
        bool hit;
    };
    // Ids are the array index plus one, so the entries marked true are units 1, 2 and 4. The width
    // is tried on both sides of the line: y 1099 and y 901 are 99 off, y 1100 is 100 off.
    const Target targets[] = {
        {{1100, 1000}, kTeamAttacker, true},  {{2190, 1099}, kTeamAttacker, true},  // far off, 99 off the line
        {{1500, 1100}, kTeamAttacker, false},                                       // 100 off the line
        {{1500, 901}, kTeamAttacker, true},   {{900, 1000}, kTeamAttacker, false},  // behind
        {{1000, 1050}, kTeamAttacker, false},                                       // beside: not ahead
        {{1300, 1000}, kTeamDefender, false},                                       // a friend
    };
    for (size_t i = 0; i < std::size(targets); ++i)
        world.add(static_cast<int32_t>(i + 1), targets[i].team, units::kSoldier, targets[i].at);
    cc_unit* aimed = world.map.find_unit(1);
    std::vector<int32_t> hit;
    ids_hit(*tower, hit);

    attack_hit(*tower, *aimed);
    EXPECT_EQ((std::vector<int32_t>{1, 2, 4}), hit);
    // The raw 25 leaves 75 of 100 hit points. Had the buff counted, 50 would be left.
    for (size_t i = 0; i < std::size(targets); ++i)
        EXPECT_EQ(targets[i].hit ? 75 : 100, world.map.find_unit(static_cast<int32_t>(i + 1))->hp()) << i;

    // A harmless bullet flies along the line for the views.
    ASSERT_EQ(1u, world.map.bullets().size());
    const cc_bullet& line = *world.map.bullets()[0];
    // The bullet starts 25 ahead of the tower and ends 2200 ahead of it, at 1000 + 2200 = 3200.
    EXPECT_EQ((cc_point<int32_t>{1025, 1000}), line.position());
    EXPECT_EQ((cc_point<int32_t>{3200, 1000}), line.target_point());
    // It follows no unit and carries no damage, so the soldiers already hit by the line lose
    // nothing more to it.
    EXPECT_EQ(-1, line.tracked_id());
    EXPECT_EQ(0, line.damage());
    EXPECT_EQ(kTeamAttacker, line.team_filter());
    EXPECT_EQ(9000, line.speed());
    EXPECT_EQ(30, line.altitude());
    EXPECT_EQ(30, line.end_altitude());
    EXPECT_EQ(30, line.launch_altitude());
}

TEST(Damage, ShootersFireBulletsWithTheirOutgoingDamage) {
    sim_test_world world(false);
    cc_unit* tower = world.add(0, kTeamDefender, units::kTower, {1000, 1000});
    cc_unit* soldier = world.add(1, kTeamAttacker, units::kSoldier, {1200, 1000});
    tower->add_buff(std::make_shared<doubling_buff>());
    attack_hit(*tower, *soldier);
    ASSERT_EQ(1u, world.map.bullets().size());
    // The tower's 30 doubled by the buff: a fired bullet carries the outgoing damage, unlike the
    // line shot.
    EXPECT_EQ(60, world.map.bullets()[0]->damage());
    EXPECT_EQ(100, soldier->hp());  // not yet: the bullet carries it

    // A bullet record of speed 0 was dropped by the provider: that tower strikes at once.
    EXPECT_EQ(nullptr, world.data.bullet_info(9));
    cc_unit* still = world.add(2, kTeamDefender, units::kStillTower, {1000, 1200});
    attack_hit(*still, *soldier);
    // 100 - 15 = 85 at once, while the bullet count stays at the one the first tower fired.
    EXPECT_EQ(85, soldier->hp());
    EXPECT_EQ(1u, world.map.bullets().size());
    EXPECT_EQ(nullptr, world.map.fire_bullet(*still, *soldier, 9, 15));
}

TEST(Damage, KindsThatChangeThemselvesAsTheirHitsLand) {
    sim_test_world world(false);
    // A hero of sub-kind 1: interval 30, duration 20: 2 ticks faster per hit, down to 20.
    cc_unit* hero = world.add(0, kTeamAttacker, units::kQuickHero, {1000, 1000});
    // A kind-6 unit of sub-kind 1: mana capacity 10, regain 4: 3 less per hit, not below 4.
    cc_unit* drainer = world.add(1, kTeamAttacker, units::kDrainer, {1000, 1100});
    cc_unit* target = world.add(2, kTeamDefender, units::kStorage, {1100, 1000});
    std::vector<int32_t> intervals, capacities, mana;
    hero->signals().attack_interval_changed.connect([&](int32_t, int32_t v) { intervals.push_back(v); });
    drainer->signals().mp_max_changed.connect([&](int32_t, int32_t v) { capacities.push_back(v); });
    drainer->signals().mp_changed.connect([&](int32_t, int32_t v) { mana.push_back(v); });
    // Seven rounds run past both limits. The interval reaches 20 after five hits and the capacity
    // reaches 4 after two; later hits emit no change signal, which is why those two logs are
    // shorter than seven.
    for (int i = 0; i < 7; ++i) {
        attack_hit(*hero, *target);
        attack_hit(*drainer, *target);
    }
    EXPECT_EQ((std::vector<int32_t>{28, 26, 24, 22, 20}), intervals);
    // 10 - 3 = 7, then 7 - 3 = 4. A further step would give 1, below the limit of 4.
    EXPECT_EQ((std::vector<int32_t>{7, 4}), capacities);
    // Mana grows without bound here; using it is the skills' business.
    EXPECT_EQ((std::vector<int32_t>{4, 8, 12, 16, 20, 24, 28}), mana);
    // 900 - 280 - 35 = 585: the changing interval and capacity leave the damage of each hit as it
    // was.
    EXPECT_EQ(900 - 7 * 40 - 7 * 5, target->hp());
}
