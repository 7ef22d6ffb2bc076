#include "game/sim/cc_action_attack.h"

#include <gtest/gtest.h>

#include "game/sim/cc_action_idle.h"
#include "game/sim/cc_unit_signals.h"
#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;
namespace units = fixture_units;

namespace {

// An attacker next to an enemy soldier that stands still (and, not being a building, does not
// re-path the attacker when it dies), given an attack on it that hands back to an idle; the
// ticks its hits land in are logged.
struct attack_scene {
    explicit attack_scene(int32_t attacker_record) {
        attacker = world.add(0, kTeamAttacker, attacker_record, {1000, 1000});
        target = world.add(1, kTeamDefender, units::kTimedSoldier, {1040, 1000});
        target->set_action(make_action<scripted_action>([](cc_unit&) {}));
        attacker->set_action(make_attack(target->id(), idle));
        attacker->signals().unit_hit.connect([this](int32_t tick, cc_unit*) { hits.push_back(tick); });
    }
    void step_until(int32_t tick) {
        while (world.map.tick() < tick) world.map.step();
    }

    sim_test_world world;
    cc_unit* attacker;
    cc_unit* target;
    cc_action_ptr idle = make_idle_action();
    std::vector<int32_t> hits;
};

std::vector<unsigned char> bytes_of(const std::vector<int32_t>& values, std::vector<bool> flags = {}) {
    recording_checksum sum;
    for (int32_t value : values) feed_i32(sum, value);
    for (bool flag : flags) feed_bool(sum, flag);
    return sum.fed;
}

}  // namespace

TEST(AttackCycle, Interval33Duration10HitDelay4LandsOnTheThirtiethTickAndEvery36) {
    attack_scene scene(units::kTimedSoldier);
    scene.step_until(110);
    // Attack 1 tick, prepare 33 - 10 + 1 = 24 ticks, then the fire's fifth tick.
    EXPECT_EQ((std::vector<int32_t>{29, 65, 101}), scene.hits);
    EXPECT_EQ(40, scene.target->hp());
    EXPECT_EQ(15, scene.attacker->mp());  // 5 per landing hit
}

TEST(AttackCycle, AHitDelayEqualToTheDurationNeverLands) {
    attack_scene scene(units::kNeverLands);
    scene.step_until(200);
    EXPECT_TRUE(scene.hits.empty());
    EXPECT_EQ(100, scene.target->hp());
    EXPECT_NE(scene.idle, scene.attacker->action());  // still attacking, cycle after cycle
}

TEST(AttackCycle, ATargetDyingBeforeTheHitEndsTheFireWithManaUnchanged) {
    struct Case {
        const char* name;
        int32_t dies_at;
        int32_t idle_from;
        int32_t mp;
    };
    const Case cases[] = {
        {"while preparing", 10, 10, 0},
        {"while firing, before the hit", 27, 27, 0},
        {"after the hit: the fire runs to its end", 30, 36, 5},
    };
    for (const auto& c : cases) {
        attack_scene scene(units::kTimedSoldier);
        scene.step_until(c.dies_at);
        scene.target->take_damage(1000, nullptr);
        while (scene.attacker->action() != scene.idle && scene.world.map.tick() < 100) scene.world.map.step();
        EXPECT_EQ(c.idle_from + 1, scene.world.map.tick()) << c.name;
        EXPECT_EQ(c.mp, scene.attacker->mp()) << c.name;
    }
}

TEST(AttackCycle, PrepareAndFireFeedTheirCountersAfterTheIdle) {
    attack_scene scene(units::kTimedSoldier);
    scene.world.map.step();
    recording_checksum preparing;
    scene.attacker->action()->checksum(preparing);
    // The idle (757), the prepare (673, 23 ticks left), its fire (219, 10 ticks, hit in 4, not
    // started) which has no continuation yet.
    std::vector<unsigned char> expected = bytes_of({757, 673, 23, 219, 10, 4}, {false});
    EXPECT_EQ(expected, preparing.fed);

    scene.step_until(26);
    recording_checksum firing;
    scene.attacker->action()->checksum(firing);
    EXPECT_EQ(bytes_of({757, 219, 9, 3}, {true}), firing.fed);
    EXPECT_EQ(kAnimAttack, scene.attacker->anim());
}

TEST(AttackCycle, ACancelledAttackEndsTheWholeChainAndAnOutOfReachOneHandsBack) {
    attack_scene cancelled(units::kTimedSoldier);
    cancelled.attacker->action()->set_cancelled(true);
    cancelled.world.map.step();
    EXPECT_EQ(nullptr, cancelled.attacker->action());

    attack_scene far(units::kTimedSoldier);
    far.target->set_position({1200, 1000});
    far.world.map.step();
    EXPECT_EQ(far.idle, far.attacker->action());
    // The prepare hands the cancelled flag on to its fire, and the fire to the next attack.
    attack_scene flagged(units::kTimedSoldier);
    flagged.world.map.step();
    flagged.attacker->action()->set_cancelled(true);
    flagged.step_until(37);
    EXPECT_EQ((std::vector<int32_t>{29}), flagged.hits);
    EXPECT_EQ(nullptr, flagged.attacker->action());
}
