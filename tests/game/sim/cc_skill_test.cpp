/*
 * Exercises skills from their creation by type number, through the mana, range and consent checks,
 * to whole casts and what they leave behind. The early tests call the helpers directly on units
 * that stand still. The cast tests step the simulation and collect hit points, mana, animation and
 * new units through signal connections, which are made before the first step so that nothing is
 * missed. Loops that wait for an event also carry a tick limit, so a cast that never comes ends in
 * a failed expectation rather than a hang.
 */
#include "game/sim/cc_skill.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/sim/cc_action_attack.h"
#include "game/sim/cc_action_idle.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_map_signals.h"
#include "game/sim/cc_skill_kinds.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_signals.h"
#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;
namespace units = fixture_units;

namespace {

using pair_list = std::vector<std::pair<int32_t, int32_t>>;

// The critical-strike hero (damage 40, full at 10 mana, 5 per landing hit; the strike deals
// 20 + 1.5 x 40 = 80 within 200) given an attack on a gold mine next to it.
struct strike_scene {
    // The signal handlers capture this, so a scene has to stay at the address where it was built
    // and must not be copied or moved.
    strike_scene() {
        hero = world.add(0, kTeamAttacker, units::kStrikeHero, {1000, 1000});
        mine = world.add(1, kTeamDefender, units::kGoldMine, {1060, 1000});
        hero->set_action(make_attack(mine->id(), make_idle_action()));
        // A loss is stored as a positive number: 400 to 360 is recorded as 40.
        mine->signals().hp_changed.connect([this](int32_t o, int32_t n) { blows.push_back(o - n); });
        hero->signals().mp_changed.connect([this](int32_t o, int32_t n) { mana.emplace_back(o, n); });
        // The signal carries only the tick, so the handler asks the unit which animation is now
        // set and keeps the starts of casts alone.
        hero->signals().anim_changed.connect([this](int32_t tick) {
            if (hero->anim() == kAnimCast) casts.push_back(tick);
        });
    }
    // Does nothing when the clock has already reached the given tick, so calls can follow each
    // other with rising ticks.
    void step_until(int32_t tick) {
        while (world.map.tick() < tick) world.map.step();
    }

    sim_test_world world;
    cc_unit* hero;
    cc_unit* mine;
    std::vector<int32_t> blows;
    pair_list mana;
    std::vector<int32_t> casts;
};

}  // namespace

TEST(SkillFactory, MakesTheKindOfEachSkillType) {
    for (int32_t type = 0; type <= 20; ++type) {
        const std::shared_ptr<cc_skill> skill = make_skill(type);
        // Stops the test here on null, because the next lines call through the pointer.
        ASSERT_NE(nullptr, skill) << type;
        EXPECT_EQ(type, skill->kind());
        // Types 10 and 19 are the only two of the 21 that insist on a target.
        const bool needs = type == 10 || type == 19;
        EXPECT_EQ(needs, skill->needs_target()) << type;
    }
    // 21 and -1 lie just outside the two ends of the known types; an unknown type gives null, not
    // a default skill.
    for (int32_t type : {21, -1, 1000}) EXPECT_EQ(nullptr, make_skill(type)) << type;
    // The second aura answers 6 but is the first otherwise.
    EXPECT_NE(nullptr, dynamic_cast<trueshot_aura*>(make_skill(6).get()));
    EXPECT_EQ(1, make_skill(1)->kind());
}

TEST(SkillFactory, EveryUnitGetsItsOwnSkillAndOnlyWithARecordType) {
    sim_test_world world;
    cc_unit* a = world.add(0, kTeamAttacker, units::kStrikeHero, {100, 100});
    cc_unit* b = world.add(1, kTeamAttacker, units::kStrikeHero, {200, 100});
    cc_unit* plain = world.add(2, kTeamAttacker, units::kHero, {300, 100});
    ASSERT_NE(nullptr, a->skill());
    // Both heroes come from the same record, yet each must hold its own skill object.
    EXPECT_NE(a->skill(), b->skill());
    EXPECT_EQ(nullptr, plain->skill());
    // A unit without a skill is simply not ready, and the check must cope with that even when
    // there is no target either.
    EXPECT_FALSE(skill_ready(*plain, nullptr));
}

TEST(SkillRecord, IsAskedOnFirstUseAndKept) {
    sim_test_world world;
    cc_unit* hero = world.add(0, kTeamAttacker, units::kStrikeHero, {100, 100});
    EXPECT_EQ(nullptr, hero->skill_info());
    const cc_skill_info* info = ensure_skill_info(*hero);
    // Compares addresses: the unit ends up with the provider's own record, not with a copy of it.
    EXPECT_EQ(world.data.skill_info(5, 1), info);
    EXPECT_EQ(info, hero->skill_info());
}

TEST(SkillRange, ANegativeLimitReachesEverywhereElseTheTargetMustBeWithin) {
    sim_test_world world;
    cc_unit* hero = world.add(0, kTeamAttacker, units::kStrikeHero, {1000, 1000});  // range 200
    // The two guards stand 200 and 201 away, so the limit itself still counts as in range.
    cc_unit* at_range = world.add(1, kTeamDefender, units::kGuard, {1000, 1200});
    cc_unit* beyond = world.add(2, kTeamDefender, units::kGuard, {1000, 1201});
    EXPECT_TRUE(in_skill_range(*hero, at_range));
    EXPECT_FALSE(in_skill_range(*hero, beyond));
    // Without a target only an unlimited skill is in range.
    EXPECT_FALSE(in_skill_range(*hero, nullptr));
    // The record is copied before it is changed, because the original belongs to the provider and
    // is meant to be shared.
    cc_skill_info unlimited = *ensure_skill_info(*hero);
    unlimited.range_limit = -1;
    hero->set_skill_info(&unlimited);
    EXPECT_TRUE(in_skill_range(*hero, nullptr));
    EXPECT_TRUE(in_skill_range(*hero, beyond));
}

TEST(SkillReady, NeedsFullManaTheKindsConsentAndTheRange) {
    sim_test_world world;
    cc_unit* hero = world.add(0, kTeamAttacker, units::kStrikeHero, {1000, 1000});
    cc_unit* enemy = world.add(1, kTeamDefender, units::kGuard, {1000, 1100});
    cc_unit* ally = world.add(2, kTeamAttacker, units::kGuard, {1000, 900});
    EXPECT_FALSE(skill_ready(*hero, enemy));  // no mana yet
    // 10 is this hero's full mana. Nothing else changes between the two checks, so mana alone
    // turns the answer.
    hero->set_mp(10);
    EXPECT_TRUE(skill_ready(*hero, enemy));
    // The ally stands 100 away, well within the range of 200, so only the skill's own refusal can
    // make this false.
    EXPECT_FALSE(skill_ready(*hero, ally));  // the strike wants an enemy
    hero->set_mp_max(0);
    hero->set_mp(0);
    EXPECT_TRUE(skill_ready(*hero, enemy));  // a capacity of 0 is always full
}

TEST(CastFlow, ManaFromLandingHitsTurnsTheNextAttackIntoACast) {
    strike_scene scene;
    scene.step_until(200);
    // Two attacks of 40 fill the mana; the third attack is the strike, and the mana empties.
    ASSERT_GE(scene.blows.size(), 4u);
    // Only the first four blows are compared, since more may land within the 200 ticks.
    EXPECT_EQ((std::vector<int32_t>{40, 40, 80, 40}),
              std::vector<int32_t>(scene.blows.begin(), scene.blows.begin() + 4));
    // The mana is spent in one step from 10 to 0, and filling then starts again from nothing.
    EXPECT_EQ((pair_list{{0, 5}, {5, 10}, {10, 0}, {0, 5}}), pair_list(scene.mana.begin(), scene.mana.begin() + 4));
    EXPECT_FALSE(scene.casts.empty());
}

TEST(CastFlow, ACastWhoseTargetDiesBeforeTheHitIsDroppedAndTheManaStaysFull) {
    strike_scene scene;
    while (scene.casts.empty() && scene.world.map.tick() < 200) scene.world.map.step();
    // The cast has started but the mana is still full: it is paid when the strike hits, not when
    // the animation begins.
    ASSERT_EQ(10, scene.hero->mp());
    // The mine has 400 hit points and two blows of 40 have landed, so 320 is exactly what is left
    // and kills it.
    scene.mine->take_damage(320, nullptr);  // between the cast's start and its hit
    // The extra 40 ticks give a strike that was not dropped time to show up as a further blow or
    // as spent mana.
    scene.step_until(scene.world.map.tick() + 40);
    EXPECT_EQ((std::vector<int32_t>{40, 40, 320}), scene.blows);
    EXPECT_EQ(10, scene.hero->mp());
}

TEST(CastFlow, AFullCapacityOfZeroCastsAtEveryDecision) {
    sim_test_world world;
    cc_unit* hero = world.add(0, kTeamAttacker, units::kShieldHero, {1000, 1000});
    // With no enemy to hit, the hero could never earn mana; a capacity of 0 makes it full from the
    // start.
    hero->set_mp_max(0);
    std::vector<int32_t> casts;
    hero->signals().skill_hit.connect([&casts](int32_t tick, int32_t kind) { casts.push_back(tick); });
    while (world.map.tick() < 60) world.map.step();
    // No enemy at all: the shield is cast again and again, one attack, prepare and fire apart
    // (1 + 1 + 11 ticks, the hit in the fourth fire tick).
    EXPECT_EQ((std::vector<int32_t>{7, 20, 33, 46, 59}), casts);
}

TEST(CastFlow, SummonsComeAtTheEndOfTheTickWithIdsFromMinus1000Down) {
    const fixture_unit_data data;
    cc_game game(&data, true);
    cc_unit* summoner = game.create_unit(kTeamAttacker, units::kSummoner, {1000, 1000});
    game.create_unit(kTeamDefender, units::kGoldMine, {2000, 2000});
    int32_t cast_tick = -1;
    // The summoner's first mana change is taken as the sign of its cast, and it also ends the loop
    // below.
    summoner->signals().mp_changed.connect([&](int32_t, int32_t) { cast_tick = game.map().tick(); });
    std::vector<std::pair<int32_t, int32_t>> added;  // (tick, id)
    bool units_pass_over = false;
    game.map().signals().unit_added.connect([&](int32_t tick, cc_unit* unit) {
        added.emplace_back(tick, unit->id());
        EXPECT_TRUE(units_pass_over);
    });
    while (cast_tick < 0 && game.map().tick() < 50) {
        game.map().signals().end_of_tick.connect([&](int32_t, cc_map*) { units_pass_over = true; });
        // Cleared before each tick, so when a unit is added a true flag can only come from the
        // end_of_tick signal of that same tick.
        units_pass_over = false;
        game.tick();
    }
    ASSERT_GE(cast_tick, 0);
    // Both summons appear in the very tick of the cast, and the ids count downwards in the order
    // of the summons.
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{cast_tick, -1000}, {cast_tick, -1001}}), added);
    cc_unit* soldier = game.map().find_unit(-1000);
    cc_unit* buster = game.map().find_unit(-1001);
    ASSERT_NE(nullptr, soldier);
    ASSERT_NE(nullptr, buster);
    EXPECT_EQ(units::kSoldier, soldier->info().id);
    EXPECT_EQ(units::kTowerBuster, buster->info().id);
    EXPECT_EQ(kTeamAttacker, soldier->team());
    EXPECT_EQ(summoner->position(), buster->position());
    // Summons walk first in id order and fight on from the next tick.
    EXPECT_EQ(-1001, game.map().units().begin()->first);
    game.tick();
    EXPECT_NE(nullptr, soldier->action());
}

TEST(CastFlow, ACasterThatDiesInTheTickOfItsCastSummonsNothing) {
    const fixture_unit_data data;
    cc_game game(&data, true);
    cc_unit* summoner = game.create_unit(kTeamAttacker, units::kSummoner, {1000, 1000});
    game.create_unit(kTeamDefender, units::kGoldMine, {2000, 2000});
    bool cast = false;
    // Killed right after its cast lands, still in the units' pass.
    summoner->signals().mp_changed.connect([&](int32_t, int32_t) {
        cast = true;
        // Damage equal to all remaining hit points kills the caster while the cast is still being
        // handled. The summons would only join at the end of the tick, and by then their caster is
        // dead, so they are dropped.
        summoner->take_damage(summoner->hp(), nullptr);
    });
    int32_t added = 0;
    // Connected after both starting units exist, so only later arrivals are counted.
    game.map().signals().unit_added.connect([&](int32_t, cc_unit*) { ++added; });
    while (!cast && game.map().tick() < 50) game.tick();
    ASSERT_TRUE(cast);
    EXPECT_EQ(0, added);
    EXPECT_EQ(nullptr, game.map().find_unit(-1000));
}

TEST(CastFlow, ASummonOfAnUnknownRecordOrOfNoneIsSkipped) {
    sim_test_world world;
    cc_unit* caster = world.add(0, kTeamAttacker, units::kSceneCaster, {1000, 1000});
    cc_skill_info info;
    info.param1 = units::kMissing;
    // The two parameters each name a unit to summon, and 0 stands for none. The second stays 0
    // through both casts.
    info.param2 = 0;
    // The skill is cast directly, past the mana and range checks, so only the summoning itself is
    // tested.
    beast_master_summon().cast(*caster, info, nullptr);
    info.param1 = units::kSoldier;
    // Summons join the map during a step, so each cast is followed by one.
    world.map.step();
    beast_master_summon().cast(*caster, info, nullptr);
    world.map.step();
    // The unknown record takes no id: the one summon is -1000.
    ASSERT_EQ(2u, world.map.units().size());
    EXPECT_EQ(-1000, world.map.units().begin()->first);
}

TEST(CastFlow, TheKamikazeGoesForTheNearestEnemyHeroAndExplodes) {
    sim_test_world world;
    cc_unit* kamikaze = world.add(0, kTeamAttacker, units::kKamikaze, {1000, 1000});
    cc_unit* hero = world.add(1, kTeamDefender, units::kGuardHero, {1080, 1000});
    cc_unit* mine = world.add(2, kTeamDefender, units::kGoldMine, {1000, 1100});
    cc_unit* far_mine = world.add(3, kTeamDefender, units::kGoldMine, {1000, 1200});
    // An action that does nothing keeps the hero from acting on its own while the kamikaze
    // approaches.
    hero->set_action(make_action<scripted_action>([](cc_unit&) {}));
    bool exploded = false;
    kamikaze->signals().self_destructed.connect([&](int32_t) { exploded = true; });
    while (!exploded && world.map.tick() < 100) world.map.step();
    ASSERT_TRUE(exploded);
    EXPECT_EQ(1, kamikaze->strike_back_target());
    // Hit points may fall below zero in the explosion, so the test asks for less than 1 rather
    // than for 0.
    EXPECT_LT(kamikaze->hp(), 1);
    EXPECT_EQ(600, hero->hp());
    // Gold mines start with 400. The one 100 from the starting point loses 200 to the blast, while
    // the one 200 away keeps everything.
    EXPECT_EQ(200, mine->hp());
    EXPECT_EQ(400, far_mine->hp());
}
