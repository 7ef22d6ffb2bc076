/*
 * Runs each skill kind against a hand-built battlefield and compares every visible result: hit
 * points, mana, buffs, reported hits, named targets and bullets. A scene owns the world, and its
 * signal handlers log what a cast reports. The catalogue test snapshots the scene, casts one skill
 * made from its type number, then overlays the expected changes on the snapshot, so a unit that
 * should have stayed untouched fails the comparison too. The tests after it take up casting
 * conditions, target choice, angle comparison, integer width and bullets in flight, which the
 * table does not reach.
 */
#include "game/sim/cc_skill_kinds.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <tuple>
#include <vector>

#include "game/sim/cc_buff.h"
#include "game/sim/cc_bullet.h"
#include "game/sim/cc_directions.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_signals.h"
#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;
namespace units = fixture_units;

namespace {

using id_values = std::vector<std::pair<int32_t, int32_t>>;
// (unit id, buff type, remaining ticks) of every buff on the map, units in id order.
using buff_list = std::vector<std::tuple<int32_t, int32_t, int32_t>>;

// A braced list shorter than six leaves the remaining parameters at zero, so {160, 50} means
// param3 to param6 are 0. Several cases rely on that, for example to leave out the flat or the
// scaled part of a damage.
cc_skill_info skill_record(const std::array<int32_t, 6>& params) {
    cc_skill_info info;
    info.param1 = params[0];
    info.param2 = params[1];
    info.param3 = params[2];
    info.param4 = params[3];
    info.param5 = params[4];
    info.param6 = params[5];
    return info;
}

// The catalogue's scene. The caster (0, attacker, damage 100, range 200) stands at (1000, 1000)
// facing east (64) with 100 of its 1000 hit points. Around it:
//   1 allied hero (1100, 1000), 500 of 800 hp, 5 mana    2 allied soldier (900, 1000), 40 of 100
//   3 enemy hero (1150, 1000), 50 mana                    4 enemy tower (1000, 1300), south
//   5 enemy guard (1000, 800), north                      6 enemy wall (1050, 1000)
//   7 enemy gold mine (700, 1000), west                   8 neutral animal (1010, 1000)
//   9 enemy drainer (1000, 1100)                          10 enemy guard (1300, 1000), east
//   11 allied drainer (800, 800), mana capacity 10        12 allied hero far off (600, 600) that
//                                                            takes the kind-6 attack bonus
// Enemies by distance from the caster: 9, 3, 5, then 4, 7 and 10 all at 300 (ids kept in order).
struct catalogue_scene {
    // Hit points and mana are set unevenly on purpose: allies 1 and 2 lack 300 and 60 points while
    // the caster lacks 900, so a healing skill that wrongly counted its caster would show.
    // Changing any position, hit point or mana value here shifts the expected numbers in the
    // table.
    explicit catalogue_scene(int32_t facing = 64) {
        caster = world.add(0, kTeamAttacker, units::kSceneCaster, {1000, 1000});
        world.add(1, kTeamAttacker, units::kHero, {1100, 1000});
        world.add(2, kTeamAttacker, units::kSoldier, {900, 1000});
        world.add(3, kTeamDefender, units::kHero, {1150, 1000});
        world.add(4, kTeamDefender, units::kTower, {1000, 1300});
        world.add(5, kTeamDefender, units::kGuard, {1000, 800});
        world.add(6, kTeamDefender, units::kWall, {1050, 1000});
        world.add(7, kTeamDefender, units::kGoldMine, {700, 1000});
        world.add(8, kTeamNeutral, units::kAnimal, {1010, 1000});
        world.add(9, kTeamDefender, units::kDrainer, {1000, 1100});
        world.add(10, kTeamDefender, units::kGuard, {1300, 1000});
        world.add(11, kTeamAttacker, units::kDrainer, {800, 800});
        world.add(12, kTeamAttacker, units::kAuraExHero, {600, 600});
        caster->set_facing(facing);
        caster->set_hp(100);
        unit(1)->set_hp(500);
        unit(1)->set_mp(5);
        unit(2)->set_hp(40);
        unit(3)->set_mp(50);
        // Every unit gets its own handler, since a hit is signalled by the unit that was hit. The
        // handlers keep `this`, so a scene must not be copied or moved once it is built.
        for (const auto& entry : world.map.units()) {
            cc_unit* u = entry.second.get();
            u->signals().skill_hit.connect([this, u](int32_t, int32_t kind) { hits.emplace_back(u->id(), kind); });
        }
        // The parameter hides the member of the same name, hence `this->named` inside the loop.
        caster->signals().skill_targets.connect([this](int32_t, int32_t kind, const std::vector<cc_unit*>& named) {
            for (cc_unit* u : named) this->named.emplace_back(u->id(), kind);
        });
    }
    cc_unit* unit(int32_t id) const { return world.map.find_unit(id); }
    // Units brought to zero or below are still listed right after a cast, which is how the table
    // can expect -5 for the drainer or 0 for the caster.
    id_values hp() const {
        id_values values;
        for (const auto& entry : world.map.units()) values.emplace_back(entry.first, entry.second->hp());
        return values;
    }
    id_values mp() const {
        id_values values;
        for (const auto& entry : world.map.units()) values.emplace_back(entry.first, entry.second->mp());
        return values;
    }
    buff_list buffs() const {
        buff_list list;
        // The cast to a timed buff is unchecked: a buff of another base class put on any unit here
        // would make `remaining()` undefined behaviour.
        for (const auto& entry : world.map.units())
            for (const auto& buff : entry.second->buffs())
                list.emplace_back(entry.first, buff->type_id(), static_cast<const cc_timed_buff&>(*buff).remaining());
        return list;
    }
    // In the map's own bullet order, which the comparisons therefore also check. Negative damage
    // is a heal.
    id_values bullets() const {
        id_values list;
        for (const auto& bullet : world.map.bullets()) list.emplace_back(bullet->tracked_id(), bullet->damage());
        return list;
    }

    sim_test_world world;
    // Owned by the map inside `world`; valid only while the unit stays there.
    cc_unit* caster;
    id_values hits;   // (unit, kind) of every skill_hit
    id_values named;  // (unit, kind) of the caster's skill_targets
};

// `base` with the listed entries replaced.
id_values with(id_values base, const id_values& changes) {
    // A change whose id is not in `base` is dropped silently, so a mistyped id in a case does not
    // announce itself; it only shows if the unit meant by it really changed.
    for (const auto& change : changes)
        for (auto& entry : base)
            if (entry.first == change.first) entry.second = change.second;
    return base;
}

// Pairs each id with the one kind, in the given order, so the order in which hits were signalled
// is part of the comparison.
id_values skill_kinds_tagged(const std::vector<int32_t>& ids, int32_t kind) {
    id_values list;
    for (int32_t id : ids) list.emplace_back(id, kind);
    return list;
}

}  // namespace

// Calls `cast` directly without asking `can_cast`, so the table speaks only about effects. The
// world is never stepped: bullets stay in flight, and kinds 8, 13 and 20 list bullets while their
// hit points stay unchanged.
TEST(SkillCatalogue, EachKindsEffectOnTheScene) {
    // The type serves twice: it selects the skill and is the kind number expected in every signal.
    // Empty lists mean that nothing of that sort may happen.
    struct Case {
        const char* what;
        int32_t type;
        std::array<int32_t, 6> params;
        int32_t target;  // -1: none
        int32_t attack_damage;
        id_values hp;                   // changed hit points
        id_values mp;                   // changed mana
        buff_list buffs;                // every buff afterwards
        std::vector<int32_t> reported;  // skill_hit, in firing order
        std::vector<int32_t> named;     // the caster's skill_targets
        id_values bullets;              // (tracked unit, damage) of every bullet fired
    };
    // Scaled amounts are the attack damage times a parameter over 10000, plus a flat part: breath
    // of fire gives 100 x 20000 / 10000 + 5 = 205, and 800 - 205 = 595 for the hero. Zhousi takes
    // its share from the victim's hit points instead: 800 x 5000 / 10000 + 10 = 410 leaves 390.
    // Durations become ticks by dividing by 30 and rounding down: 3000 gives 100 and 5000 gives
    // 166. The critical strike of 30000 x 100000 would overflow 32 bits; in 64 bits it is 300000,
    // leaving -299200.
    const Case cases[] = {
        {"shield on the caster, 100 ticks", 0, {5000, 20, 3000, 150}, -1, 100, {}, {}, {{0, 1, 100}}, {0}, {}, {}},
        {"aura on the kind-1 acceptors: the caster", 1, {6000, 15, 300}, -1, 100, {}, {}, {{0, 2, 200}}, {0}, {}, {}},
        {"aura ex on the kind-6 acceptors", 6, {6000, 15, 300}, -1, 100, {}, {}, {{12, 2, 200}}, {12}, {}, {}},
        {"thunder clap: 50 within 160, walls too",
         2,
         {160, 50},
         3,
         100,
         {{3, 750}, {6, 250}, {9, 50}},
         {},
         {},
         {3, 6, 9},
         {},
         {}},
        {"thunder clap ignores attack damage",
         2,
         {160, 50},
         3,
         5000,
         {{3, 750}, {6, 250}, {9, 50}},
         {},
         {},
         {3, 6, 9},
         {},
         {}},
        {"healing wave: 60 to the one most wounded, never the caster",
         3,
         {5000, 10, 1},
         -1,
         100,
         {{1, 560}},
         {},
         {},
         {1},
         {1},
         {}},
        {"healing wave: a negative count keeps all, up to hp_max",
         3,
         {5000, 10, -1},
         -1,
         100,
         {{1, 560}, {2, 100}},
         {},
         {},
         {1, 2},
         {1, 2},
         {}},
        {"breath of fire: 205 within 400 in the eastward cone",
         4,
         {400, 20000, 5},
         3,
         100,
         {{3, 595}, {6, 95}, {10, 95}},
         {},
         {},
         {3, 6, 10},
         {},
         {}},
        {"critical strike: 20 + 150", 5, {15000, 20}, 3, 100, {{3, 630}}, {}, {}, {3}, {}, {}},
        {"critical strike: a 64-bit product", 5, {30000, 0}, 3, 100000, {{3, -299200}}, {}, {}, {3}, {}, {}},
        {"pet pig: a bullet of 25", 8, {25, 5000, 1}, 3, 100, {}, {}, {}, {}, {}, {{3, 25}}},
        {"add energy: heroes within 200, the caster too", 9, {}, -1, 100, {}, {{0, 100}, {1, 105}}, {}, {0, 1}, {}, {}},
        {"minus energy: not below 0", 10, {}, 3, 100, {}, {{3, 0}}, {}, {3}, {3}, {}},
        {"lightning chain: the target, then the two nearest the caster",
         11,
         {0, 30, 3},
         3,
         100,
         {{3, 770}, {9, 70}, {5, 270}},
         {},
         {},
         {3, 9, 5},
         {3, 9, 5},
         {}},
        {"guang fa: allies with a mana capacity", 12, {7}, -1, 100, {}, {{11, 7}}, {}, {11}, {}, {}},
        {"najia: bullets at the target and the two nearest",
         13,
         {10000, 0, 3, 1},
         3,
         100,
         {},
         {},
         {},
         {},
         {},
         {{3, 100}, {9, 100}, {5, 100}}},
        {"gold loot on every living ally",
         14,
         {5000, 20000},
         -1,
         100,
         {},
         {},
         {{0, 4, 166}, {1, 4, 166}, {2, 4, 166}, {11, 4, 166}, {12, 4, 166}},
         {0, 1, 2, 11, 12},
         {},
         {}},
        {"wood loot on every living ally",
         15,
         {5000, 20000},
         -1,
         100,
         {},
         {},
         {{0, 5, 166}, {1, 5, 166}, {2, 5, 166}, {11, 5, 166}, {12, 5, 166}},
         {0, 1, 2, 11, 12},
         {},
         {}},
        {"yingmo: 105 to every enemy but walls",
         16,
         {10000, 5},
         -1,
         100,
         {{3, 695}, {4, 395}, {5, 195}, {7, 295}, {9, -5}, {10, 195}},
         {},
         {},
         {3, 4, 5, 7, 9, 10},
         {},
         {}},
        {"mori: the nearest enemy hero",
         17,
         {10000, 50, 3000},
         -1,
         100,
         {{3, 650}},
         {{3, 0}},
         {{3, 6, 100}},
         {3},
         {},
         {}},
        {"zhousi: halves heroes, shooters, troops, the rest; never drainers",
         18,
         {5000, 0, -1},
         -1,
         100,
         {{3, 400}, {4, 250}, {5, 150}, {10, 150}, {7, 200}},
         {},
         {},
         {3, 4, 5, 10, 7},
         {},
         {}},
        {"zhousi: the first two", 18, {5000, 10, 2}, -1, 100, {{3, 390}, {4, 240}}, {}, {}, {3, 4}, {}, {}},
        {"ladeng: 100 within 160, then the caster dies",
         19,
         {10000, 0, 160},
         3,
         100,
         {{3, 700}, {6, 200}, {9, 0}, {0, 0}},
         {},
         {},
         {3, 6, 9},
         {},
         {}},
        {"siling: heals allies near and heroes anywhere, hurts enemies near",
         20,
         {10000, 0, 5000, 10, 160, 1},
         -1,
         100,
         {},
         {},
         {},
         {},
         {},
         {{0, -60}, {1, -60}, {2, -60}, {3, 100}, {9, 100}, {12, -60}}},
    };
    for (const auto& c : cases) {
        // A new scene for each case, because a cast changes units, buffs and logs that the next
        // case would otherwise inherit.
        catalogue_scene scene;
        scene.caster->set_attack_damage(c.attack_damage);
        // Taken after the scene's set-up and before the cast, so the cases need to list only what
        // the cast changes.
        const id_values hp_before = scene.hp();
        const id_values mp_before = scene.mp();
        const std::shared_ptr<cc_skill> skill = make_skill(c.type);
        const cc_skill_info info = skill_record(c.params);
        skill->cast(*scene.caster, info, c.target < 0 ? nullptr : scene.unit(c.target));
        EXPECT_EQ(with(hp_before, c.hp), scene.hp()) << c.what;
        EXPECT_EQ(with(mp_before, c.mp), scene.mp()) << c.what;
        EXPECT_EQ(c.buffs, scene.buffs()) << c.what;
        EXPECT_EQ(skill_kinds_tagged(c.reported, c.type), scene.hits) << c.what;
        EXPECT_EQ(skill_kinds_tagged(c.named, c.type), scene.named) << c.what;
        EXPECT_EQ(c.bullets, scene.bullets()) << c.what;
    }
}

TEST(SkillCatalogue, WhoTheKindsCanBeCastOn) {
    catalogue_scene scene;
    cc_unit* enemy = scene.unit(3);
    cc_unit* ally = scene.unit(1);
    const cc_skill_info info = skill_record({0, 0, 0});
    // These kinds accept a cast with no target at all, since they pick whom they affect
    // themselves.
    for (int32_t type : {0, 1, 6, 7, 9, 12, 14, 15, 16, 20})
        EXPECT_TRUE(make_skill(type)->can_cast(*scene.caster, info, nullptr)) << type;
    // These kinds need an enemy handed to them: nothing, an ally and a neutral unit are each
    // refused.
    for (int32_t type : {2, 4, 5, 8, 10, 11, 13}) {
        const std::shared_ptr<cc_skill> skill = make_skill(type);
        EXPECT_TRUE(skill->can_cast(*scene.caster, info, enemy)) << type;
        EXPECT_FALSE(skill->can_cast(*scene.caster, info, nullptr)) << type;
        EXPECT_FALSE(skill->can_cast(*scene.caster, info, ally)) << type;
        EXPECT_FALSE(skill->can_cast(*scene.caster, info, scene.unit(8))) << type;  // neutral
    }
    // Healing needs a wounded ally, the curse and the mana theft an enemy to go for.
    EXPECT_TRUE(make_skill(3)->can_cast(*scene.caster, info, nullptr));
    EXPECT_TRUE(make_skill(17)->can_cast(*scene.caster, info, nullptr));
    EXPECT_TRUE(make_skill(18)->can_cast(*scene.caster, info, nullptr));
    // Both allies are now at full health while the caster still has 100 of 1000, so the refusal
    // below also shows that its own wounds do not count. The enemy hero at 0 leaves kind 17
    // without a living one.
    scene.unit(1)->set_hp(800);
    scene.unit(2)->set_hp(100);
    scene.unit(3)->set_hp(0);
    EXPECT_FALSE(make_skill(3)->can_cast(*scene.caster, info, nullptr));
    EXPECT_FALSE(make_skill(17)->can_cast(*scene.caster, info, nullptr));

    // The kamikaze only once it fights someone.
    const std::shared_ptr<cc_skill> ladeng_skill = make_skill(19);
    // The same target is offered before and after; only the caster's strike-back target changes
    // the answer.
    EXPECT_FALSE(ladeng_skill->can_cast(*scene.caster, info, scene.unit(5)));
    scene.caster->set_strike_back_target(5);
    EXPECT_TRUE(ladeng_skill->can_cast(*scene.caster, info, scene.unit(5)));
}

TEST(SkillCatalogue, ZhousiFindsNothingWhenOnlyDrainersAndWallsAreLeft) {
    sim_test_world world;
    cc_unit* caster = world.add(0, kTeamAttacker, units::kSceneCaster, {1000, 1000});
    world.add(1, kTeamDefender, units::kDrainer, {1100, 1000});
    world.add(2, kTeamDefender, units::kWall, {1200, 1000});
    // The enemies are alive and near, yet neither is a valid victim, so having enemies is not
    // enough for this kind.
    EXPECT_FALSE(zhousi().can_cast(*caster, skill_record({5000}), nullptr));
}

TEST(SkillCatalogue, TheTwoTargetSeekersGoForTheNearestEnemyHero) {
    catalogue_scene scene;
    const cc_skill_info info;
    cc_unit* hero = scene.unit(3);
    // The wall at 50 and the drainer at 100 are both closer than the hero at 150, so the choice is
    // by kind of unit first and by distance second.
    EXPECT_EQ(hero, ladeng().find_target(*scene.caster, info, nullptr));
    EXPECT_EQ(hero, minus_energy().find_target(*scene.caster, info, nullptr));
    // The mana theft only reaches as far as the caster's attack range (200 here; the hero is at 150).
    scene.caster->set_attack_range(149);
    EXPECT_EQ(nullptr, minus_energy().find_target(*scene.caster, info, nullptr));
    // Neither the shortened attack range nor the guard passed in as a target diverts this seeker
    // from the hero.
    EXPECT_EQ(hero, ladeng().find_target(*scene.caster, info, scene.unit(5)));
}

TEST(SkillCatalogue, BreathOfFireComparesFacingsWithoutWrappingAround) {
    sim_test_world world;
    cc_unit* caster = world.add(0, kTeamAttacker, units::kSceneCaster, {1000, 1000});
    caster->set_facing(4);
    // Enemies in the directions 248, 0, 40 and 48, 100 units away.
    const int32_t directions[] = {248, 0, 40, 48};
    for (int32_t i = 0; i < 4; ++i) {
        // Multiplying before dividing keeps the integer vector from collapsing to zero; the result
        // lies about 100 units away, inside the range of 200 cast below.
        const cc_point<int32_t> d = facing_direction(directions[i]);
        world.add(i + 1, kTeamDefender, units::kGuard, {1000 + d.x * 100 / 1331, 1000 + d.y * 100 / 1331});
    }
    breath_of_fire().cast(*caster, skill_record({200, 0, 50}), nullptr);
    // 248 lies 12 steps from 4 around the circle, but 244 as plain numbers; 48 lies 44 away.
    EXPECT_EQ(300, world.map.find_unit(1)->hp());
    // Directions 0 and 40 lie 4 and 36 from the facing and are hit for the flat 50, while 44 is
    // already too far, so the cone's limit falls between 36 and 44.
    EXPECT_EQ(250, world.map.find_unit(2)->hp());
    EXPECT_EQ(250, world.map.find_unit(3)->hp());
    EXPECT_EQ(300, world.map.find_unit(4)->hp());
}

TEST(SkillCatalogue, TheShieldsStrengthIsA32BitProduct) {
    catalogue_scene scene;
    scene.caster->set_attack_damage(100000);
    aphotic_shield().cast(*scene.caster, skill_record({30000, 20, 3000, 150}), nullptr);
    // An assertion rather than an expectation, because the next check reads the first buff and
    // would run past an empty list.
    ASSERT_EQ(1u, scene.caster->buffs().size());
    // 30000 x 100000 wraps to -1294967296; / 10000 = -129496; + 20.
    EXPECT_EQ(-129476, static_cast<const cc_shiled_buff&>(*scene.caster->buffs()[0]).absorb_left());
    // The heal of siling is scaled like the others, in 64 bits.
    siling().cast(*scene.caster, skill_record({0, 0, 30000, 0, 0, 1}), nullptr);
    // 30000 x 100000 / 10000 = 300000, negated because a healing bullet carries negative damage. A
    // product wrapped to 32 bits would give a different number.
    EXPECT_EQ(-300000, scene.world.map.bullets().front()->damage());
}

TEST(SkillCatalogue, ThePetPigsShotSlowsWhomItHits) {
    sim_test_world world(false);
    cc_unit* caster = world.add(0, kTeamAttacker, units::kSceneCaster, {1000, 1000});
    cc_unit* target = world.add(1, kTeamDefender, units::kGuard, {1090, 1000});
    // Read before the shot, as the slowing buff changes what `move_speed` answers.
    const int32_t speed = target->move_speed();
    pet_pig_skill().cast(*caster, skill_record({25, 5000, 1}), target);
    while (!world.map.bullets().empty()) world.map.step();
    // 300 - 25: the damage arrives with the bullet, not at the cast, so the loop has to run until
    // no bullet is left.
    EXPECT_EQ(275, target->hp());
    ASSERT_EQ(1u, target->buffs().size());
    EXPECT_EQ(cc_speed_buff::kTypeId, target->buffs()[0]->type_id());
    EXPECT_EQ(speed / 2, target->move_speed());
    // A bullet type the provider does not hold fires nothing.
    pet_pig_skill().cast(*caster, skill_record({25, 5000, 77}), target);
    // Meaningful only because the loop above emptied the list first.
    EXPECT_TRUE(world.map.bullets().empty());
}

TEST(SkillCatalogue, TheChainAndNajiaWithACountBelowOneHitOnlyTheTarget) {
    catalogue_scene scene;
    // With param1 at 0 the damage is the flat 30 alone. The count of 0 does not cancel the cast:
    // the given target is still hit.
    lighting_chain().cast(*scene.caster, skill_record({0, 30, 0}), scene.unit(3));
    EXPECT_EQ(skill_kinds_tagged({3}, 11), scene.hits);
    najia().cast(*scene.caster, skill_record({0, 30, -5, 1}), scene.unit(3));
    // The chain strikes directly and fires no bullet, so the single bullet here comes from the
    // second cast, whose count is -5.
    EXPECT_EQ((id_values{{3, 30}}), scene.bullets());
}
