/*
 * Attaches timed buffs to units and checks what they change while they last, what their end puts
 * back and which effect events fire. An expire_buffs call stands for one tick of a unit's buffs,
 * so most tests count down without stepping the map; one runs a whole game tick instead, to see a
 * dead owner swept away. Signals are logged into lists, which shows the order of changes as well
 * as the final values.
 */
#include "game/sim/cc_buff.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "game/sim/cc_damage.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_skill_kinds.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_signals.h"
#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;
namespace units = fixture_units;

namespace {

using pair_list = std::vector<std::pair<int32_t, int32_t>>;
// (unit id, effect, phase) in the order the effect events fired.
using event_list = std::vector<std::tuple<int32_t, int32_t, int32_t>>;

// Several units may log into one list, which shows the order of events across them. The handler
// holds a reference, so the list has to be alive whenever the unit fires.
void log_events(cc_unit* unit, event_list& events) {
    unit->signals().effect_event.connect(
        [unit, &events](int32_t, int32_t effect, int32_t phase) { events.emplace_back(unit->id(), effect, phase); });
}

void log_changes(cc_unit_signals::attribute_signal& signal, pair_list& changes) {
    signal.connect([&changes](int32_t o, int32_t n) { changes.emplace_back(o, n); });
}

// The buff is not attached to a unit, so the bytes are just its own fields.
std::vector<unsigned char> fed_bytes(const cc_buff& buff) {
    recording_checksum sum;
    buff.checksum(sum);
    return sum.fed;
}

}  // namespace

TEST(SpeedBuff, ScalesTheSpeedAndItsExpiryDividesTheScaleOut) {
    sim_test_world world;
    cc_unit* soldier = world.add(0, kTeamAttacker, units::kSoldier, {100, 100});
    // The odd speed makes the halving truncate, which the way back cannot undo.
    soldier->set_move_speed(3001);
    pair_list speeds;
    log_changes(soldier->signals().move_speed_changed, speeds);

    // The buff takes its ticks and a scale in ten-thousandths, so 5000 halves the speed.
    soldier->add_buff(std::make_shared<cc_speed_buff>(2, 5000));
    EXPECT_EQ(1500, soldier->move_speed());
    soldier->expire_buffs();
    EXPECT_EQ(1u, soldier->buffs().size());
    soldier->expire_buffs();
    EXPECT_TRUE(soldier->buffs().empty());
    // 3001 x 5000 / 10000 = 1500, and 1500 x 10000 / 5000 = 3000: the lost unit stays lost.
    EXPECT_EQ(3000, soldier->move_speed());
    EXPECT_EQ((pair_list{{3001, 1500}, {1500, 3000}}), speeds);
}

TEST(SpeedBuff, AScaleOfZeroStopsTheUnitForGood) {
    sim_test_world world;
    cc_unit* soldier = world.add(0, kTeamAttacker, units::kSoldier, {100, 100});
    soldier->add_buff(std::make_shared<cc_speed_buff>(1, 0));
    EXPECT_EQ(0, soldier->move_speed());
    soldier->expire_buffs();  // the removal would divide by the scale: the speed stays 0
    EXPECT_TRUE(soldier->buffs().empty());
    EXPECT_EQ(0, soldier->move_speed());
}

TEST(TimedBuffs, CountDownAndExpireAtZero) {
    struct Case {
        int32_t remaining;
        int32_t ticks_to_expire;
    };
    // Attached with 0, a buff expires at its first tick.
    const Case cases[] = {{0, 1}, {1, 1}, {3, 3}};
    for (const auto& c : cases) {
        sim_test_world world;
        cc_unit* unit = world.add(0, kTeamAttacker, units::kTimedSoldier, {100, 100});
        unit->add_buff(std::make_shared<cc_mp_freeze_buff>(c.remaining));
        int32_t ticks = 0;
        // The cap ends the loop if the buff stays; ticks then reads 10, which no case expects.
        while (!unit->buffs().empty() && ticks < 10) {
            unit->expire_buffs();
            ++ticks;
        }
        EXPECT_EQ(c.ticks_to_expire, ticks) << c.remaining;
    }
}

// The shield scene: an attacking owner, two enemies inside the blast radius (ids 1 and 3), one
// outside it (2), an ally (4) and a neutral animal (5) inside it.
struct shield_scene {
    shield_scene() {
        owner = world.add(0, kTeamAttacker, units::kHero, {1000, 1000});
        near = world.add(1, kTeamDefender, units::kGuard, {1100, 1000});
        // 151 units from the owner, one past the radius of 150 used below; the edge guard stands
        // at exactly 150.
        far = world.add(2, kTeamDefender, units::kGuard, {1151, 1000});
        edge = world.add(3, kTeamDefender, units::kGuard, {1000, 1150});
        ally = world.add(4, kTeamAttacker, units::kGuard, {1050, 1000});
        animal = world.add(5, kTeamNeutral, units::kAnimal, {1010, 1000});
        for (cc_unit* unit : {owner, near, far, edge, ally, animal}) log_events(unit, events);
    }
    sim_test_world world;
    cc_unit* owner;
    cc_unit* near;
    cc_unit* far;
    cc_unit* edge;
    cc_unit* ally;
    cc_unit* animal;
    event_list events;
};

TEST(ShieldBuff, AbsorbsUntilUsedUpThenExplodesForItsFullDamage) {
    shield_scene scene;
    // The arguments are ticks, damage to absorb, blast damage and blast radius.
    scene.owner->add_buff(std::make_shared<cc_shiled_buff>(100, 20, 70, 150));
    scene.owner->take_damage(30, scene.near);
    EXPECT_EQ(790, scene.owner->hp());  // 10 of 30 came through
    // Attaching the shield fires nothing; phase 1 comes with the absorbed hit.
    EXPECT_EQ((event_list{{0, 0, 1}}), scene.events);

    scene.events.clear();
    scene.owner->expire_buffs();  // nothing left to absorb: it expires at once
    EXPECT_TRUE(scene.owner->buffs().empty());
    EXPECT_EQ(230, scene.near->hp());
    EXPECT_EQ(230, scene.edge->hp());  // exactly at the radius
    EXPECT_EQ(300, scene.far->hp());
    EXPECT_EQ(300, scene.ally->hp());
    EXPECT_EQ(10, scene.animal->hp());
    // The blast's victims fire phase 2 in id order before the owner's phase 0 marks the shield's
    // end. The ally and the neutral animal stand inside the radius but get neither damage nor
    // event.
    EXPECT_EQ((event_list{{1, 0, 2}, {3, 0, 2}, {0, 0, 0}}), scene.events);
}

TEST(ShieldBuff, ZeroAndNegativeHitsLeaveItAlone) {
    shield_scene scene;
    // Makes room for the heal to show: 800 - 300 + 50 gives the 550 below.
    scene.owner->take_damage(300, nullptr);
    auto shield = std::make_shared<cc_shiled_buff>(100, 20, 70, 150);
    scene.owner->add_buff(shield);
    scene.owner->take_damage(0, nullptr);
    scene.owner->take_damage(-50, nullptr);  // a heal passes untouched
    EXPECT_EQ(20, shield->absorb_left());
    EXPECT_EQ(550, scene.owner->hp());
    EXPECT_TRUE(scene.events.empty());
}

TEST(ShieldBuff, ExplodesWhenItRunsOutOfTimeAndWhenANewerShieldReplacesIt) {
    shield_scene scene;
    scene.owner->add_buff(std::make_shared<cc_shiled_buff>(1, 20, 70, 150));
    scene.owner->take_damage(5, nullptr);  // partly used: the blast is full all the same
    scene.owner->expire_buffs();
    EXPECT_EQ(230, scene.near->hp());

    scene.owner->add_buff(std::make_shared<cc_shiled_buff>(100, 20, 40, 150));
    // Adding the third shield ends the second, whose blast of 40 takes the guard from 230 to 190.
    // The third has not gone off, and its 99 left to absorb identifies it as the one that stays.
    scene.owner->add_buff(std::make_shared<cc_shiled_buff>(100, 99, 99, 150));
    EXPECT_EQ(190, scene.near->hp());
    ASSERT_EQ(1u, scene.owner->buffs().size());
    EXPECT_EQ(99, static_cast<const cc_shiled_buff&>(*scene.owner->buffs()[0]).absorb_left());
}

TEST(ShieldBuff, AnOwnerThatDiedDoesNotExplode) {
    shield_scene scene;
    scene.owner->add_buff(std::make_shared<cc_shiled_buff>(100, 20, 70, 150));
    // 2000 less the 20 absorbed still far exceeds the hero's 800, so the shield is used up and the
    // owner dead. The expiry then fires nothing at all, not even the owner's phase 0.
    scene.owner->take_damage(2000, scene.near);
    ASSERT_LT(scene.owner->hp(), 1);
    scene.events.clear();
    scene.owner->expire_buffs();  // killed before its own update in the tick
    EXPECT_TRUE(scene.owner->buffs().empty());
    EXPECT_EQ(300, scene.near->hp());
    EXPECT_TRUE(scene.events.empty());
}

TEST(ShieldBuff, AnOwnerTheWorldSweepsAwayTakesItsShieldWithoutABlast) {
    // The game is given a pointer to the data, so the data is declared first and outlives it.
    const fixture_unit_data data;
    cc_game game(&data, true);
    cc_unit* owner = game.create_unit(kTeamAttacker, units::kHero, {1000, 1000});
    cc_unit* near = game.create_unit(kTeamDefender, units::kGuard, {1100, 1000});
    owner->add_buff(std::make_shared<cc_shiled_buff>(100, 20, 70, 150));
    // set_hp goes past the shield, which take_damage would have used up first. After the tick the
    // unit is gone from the map, and the owner pointer must not be used.
    owner->set_hp(0);  // killed outright: the shield, untouched, does not expire in its last update
    game.tick();
    EXPECT_EQ(nullptr, game.map().find_unit(0));
    EXPECT_EQ(300, near->hp());
}

TEST(AttackBonusBuff, ASecondBonusReplacesTheFirst) {
    sim_test_world world;
    cc_unit* soldier =
        world.add(0, kTeamAttacker, units::kTimedSoldier, {100, 100});  // damage 20, interval 33, duration 10
    pair_list damage, interval;
    event_list events;
    log_changes(soldier->signals().attack_damage_changed, damage);
    log_changes(soldier->signals().attack_interval_changed, interval);
    log_events(soldier, events);

    // The arguments are ticks, bonus damage and interval cut: 20 + 5 = 25 and 33 - 6 = 27.
    soldier->add_buff(std::make_shared<cc_bullet_damage_buff>(10, 5, 6));
    soldier->add_buff(std::make_shared<cc_bullet_damage_buff>(10, 7, 30));
    // The first's bonus comes off and the record's interval returns before the second applies,
    // its cut stopping at the attack duration.
    EXPECT_EQ((pair_list{{20, 25}, {25, 20}, {20, 27}}), damage);
    // The second cut would give 33 - 30 = 3 and is held at the duration of 10.
    EXPECT_EQ((pair_list{{33, 27}, {27, 33}, {33, 10}}), interval);
    // Here phase 0 is the start and phase 1 the end, unlike the shield, whose end is phase 0.
    EXPECT_EQ((event_list{{0, 1, 0}, {0, 1, 1}, {0, 1, 0}}), events);
    EXPECT_EQ(1u, soldier->buffs().size());
}

TEST(AttackBonusBuff, ItsEndPutsTheRecordsIntervalBack) {
    sim_test_world world;
    cc_unit* hero = world.add(0, kTeamAttacker, units::kQuickHero, {100, 100});  // interval 30, duration 20
    hero->set_attack_interval(24);                                               // quickened by its hits
    hero->add_buff(std::make_shared<cc_bullet_damage_buff>(1, 0, 2));
    EXPECT_EQ(22, hero->attack_interval());
    EXPECT_EQ(40, hero->attack_damage());
    hero->expire_buffs();
    // The interval returns to the record's 30, not to the 24 in force before the buff, so the
    // earlier quickening is lost.
    EXPECT_EQ(30, hero->attack_interval());
    EXPECT_EQ(40, hero->attack_damage());
}

TEST(LootBuffs, ScaleAttacksOnTheirOwnResourceKindOnly) {
    struct Case {
        std::shared_ptr<cc_buff> buff;
        int32_t vs_mine, vs_camp, vs_tower;
    };
    // A scale of 20000 doubles the damage and 5000 halves it: 20 x 20000 / 10000 = 40. The tower
    // is neither kind of resource, so its column stays at 20.
    const Case cases[] = {
        {std::make_shared<cc_gold_loot_buff>(10, 20000), 40, 20, 20},
        {std::make_shared<cc_wood_loot_buff>(10, 20000), 20, 40, 20},
        {std::make_shared<cc_gold_loot_buff>(10, 5000), 10, 20, 20},
    };
    for (const auto& c : cases) {
        sim_test_world world;
        cc_unit* soldier = world.add(0, kTeamAttacker, units::kSoldier, {100, 100});  // damage 20
        cc_unit* mine = world.add(1, kTeamDefender, units::kGoldMine, {200, 200});
        cc_unit* camp = world.add(2, kTeamDefender, units::kLumberCamp, {300, 300});
        cc_unit* tower = world.add(3, kTeamDefender, units::kTower, {400, 400});
        soldier->add_buff(c.buff);
        EXPECT_EQ(c.vs_mine, outgoing_damage(*soldier, *mine)) << c.buff->type_id();
        EXPECT_EQ(c.vs_camp, outgoing_damage(*soldier, *camp)) << c.buff->type_id();
        EXPECT_EQ(c.vs_tower, outgoing_damage(*soldier, *tower)) << c.buff->type_id();
    }
}

TEST(LootBuffs, SkillDamageDoesNotGoThroughThem) {
    sim_test_world world;
    cc_unit* caster = world.add(0, kTeamAttacker, units::kSceneCaster, {100, 100});  // damage 100
    cc_unit* mine = world.add(1, kTeamDefender, units::kGoldMine, {200, 200});
    caster->add_buff(std::make_shared<cc_gold_loot_buff>(10, 20000));
    cc_skill_info strike;
    strike.param1 = 10000;
    critical_strike().cast(*caster, strike, mine);
    EXPECT_EQ(300, mine->hp());
    // The same buff does double a plain attack, 100 to 200, which shows it was in force while the
    // strike went past it.
    EXPECT_EQ(200, outgoing_damage(*caster, *mine));
}

TEST(ManaFreezeBuff, StopsManaRegainUntilItEnds) {
    sim_test_world world;
    cc_unit* soldier = world.add(0, kTeamAttacker, units::kTimedSoldier, {100, 100});  // regain 5
    event_list events;
    log_events(soldier, events);
    soldier->add_buff(std::make_shared<cc_mp_freeze_buff>(1));
    EXPECT_EQ(0, soldier->mp_regain());
    soldier->expire_buffs();
    EXPECT_EQ(5, soldier->mp_regain());
    EXPECT_EQ((event_list{{0, 17, 0}, {0, 17, 1}}), events);
}

TEST(Buffs, FeedTheirFieldsToTheChecksumInOrder) {
    using bytes = std::vector<unsigned char>;
    // The first four bytes are the ticks left, so no kind id is fed. 300 is 0x12C, fed low byte
    // first as 0x2C, 1, 0, 0, and the radius of -1 becomes four 0xFF bytes.
    EXPECT_EQ((bytes{3, 0, 0, 0, 20, 0, 0, 0, 0x2C, 1, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}),
              fed_bytes(cc_shiled_buff(3, 20, 300, -1)));
    EXPECT_EQ((bytes{9, 0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0}), fed_bytes(cc_bullet_damage_buff(9, 7, 2)));
    // 5000 is 0x1388 and the 20000 below is 0x4E20: the scale is fed as given, after the ticks.
    EXPECT_EQ((bytes{100, 0, 0, 0, 0x88, 0x13, 0, 0}), fed_bytes(cc_speed_buff(100, 5000)));
    EXPECT_EQ((bytes{1, 0, 0, 0, 0x20, 0x4E, 0, 0}), fed_bytes(cc_wood_loot_buff(1, 20000)));
    EXPECT_EQ((bytes{5, 0, 0, 0}), fed_bytes(cc_mp_freeze_buff(5)));
}
