#include "game/sim/cc_bullet.h"

#include <gtest/gtest.h>

#include "game/sim/cc_bullet_signals.h"
#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;
namespace units = fixture_units;

TEST(Bullet, At30UnitsPerTick300UnitsLandInTheTenthUpdateWithoutAMoveThen) {
    sim_test_world world(false);
    cc_unit* target = world.add(0, kTeamAttacker, units::kSoldier, {1300, 1000});
    cc_bullet bullet(3, &world.map, {1000, 1000}, {1300, 1000}, target->id(), -1, 30000, 25, 0, kTeamAttacker);
    std::vector<int32_t> xs;
    bullet.signals().moved.connect([&](int32_t, const cc_point<int32_t>& at) { xs.push_back(at.x); });
    std::vector<int32_t> hits;
    bullet.signals().hit.connect([&](int32_t, cc_unit* unit) { hits.push_back(unit->id()); });
    for (int i = 1; i < 10; ++i) EXPECT_FALSE(bullet.update()) << i;
    EXPECT_TRUE(bullet.update());
    EXPECT_EQ((std::vector<int32_t>{1030, 1060, 1090, 1120, 1150, 1180, 1210, 1240, 1270}), xs);
    EXPECT_TRUE(bullet.arrived());
    EXPECT_EQ((std::vector<int32_t>{0}), hits);
    EXPECT_EQ(75, target->hp());
}

TEST(Bullet, ATrackingBulletIsRetimedFromWhereItIsEveryTick) {
    sim_test_world world(false);
    cc_unit* target = world.add(0, kTeamAttacker, units::kSoldier, {1300, 1000});
    cc_bullet bullet(1, &world.map, {1000, 1000}, {1300, 1000}, target->id(), -1, 30000, 25, 0, kTeamAttacker);
    // The target runs 30 units a tick: the bullet covers a tenth of the remaining way each tick
    // and never closes in.
    for (int i = 1; i <= 5; ++i) {
        target->set_position({1300 + 30 * i, 1000});
        EXPECT_FALSE(bullet.update());
        EXPECT_EQ((cc_point<int32_t>{1000 + 30 * i, 1000}), bullet.position()) << i;
        EXPECT_EQ(target->position(), bullet.target_point());
    }
    // It jumps aside: the flight bends toward where it is now, (300, 300) away, 424 units or
    // 14 ticks: a fourteenth of the way, 21 units on each axis.
    target->set_position({1450, 1300});
    bullet.update();
    EXPECT_EQ((cc_point<int32_t>{1171, 1021}), bullet.position());
    // A dead target is no longer followed: the bullet keeps the flight it is on (13 of its 14
    // ticks left), lands where it last saw the target, and the dead unit still takes the damage.
    target->take_damage(100, nullptr);
    target->set_position({2000, 2000});
    int updates = 1;
    while (!bullet.update()) ++updates;
    EXPECT_EQ(13, updates);
    EXPECT_EQ((cc_point<int32_t>{1450, 1300}), bullet.position());
    EXPECT_EQ(-25, target->hp());
}

TEST(Bullet, DamageFromAnOwnerThatIsGoneComesFromNoAttacker) {
    for (bool owner_stays : {true, false}) {
        sim_test_world world(false);
        cc_unit* hero = world.add(0, kTeamAttacker, units::kHero, {1000, 1000});
        cc_unit* guard = world.add(1, kTeamDefender, units::kGuard, {1100, 1000});
        cc_bullet bullet(1, &world.map, {1000, 1000}, guard->position(), guard->id(), hero->id(), 100000, 5, 0,
                         kTeamDefender);
        if (!owner_stays) world.map.remove_unit(hero);
        while (!bullet.update()) {
        }
        EXPECT_EQ(295, guard->hp());
        // Only a hero's own hit turns a strike-back unit on it.
        EXPECT_EQ(owner_stays ? hero->id() : -1, guard->strike_back_target()) << owner_stays;
    }
}

TEST(Bullet, WithoutATrackedUnitOrABlastItLandsHarmlessly) {
    sim_test_world world(false);
    cc_unit* soldier = world.add(0, kTeamAttacker, units::kSoldier, {1100, 1000});
    cc_bullet bullet(1, &world.map, {1000, 1000}, {1100, 1000}, -1, -1, 100000, 50, 0, kTeamAttacker);
    int hits = 0;
    bullet.signals().hit.connect([&](int32_t, cc_unit*) { ++hits; });
    while (!bullet.update()) {
    }
    EXPECT_EQ(0, hits);
    EXPECT_EQ(100, soldier->hp());
}

TEST(Bullet, PreviewLooksOneStepAheadWithTruncatedAxes) {
    sim_test_world world(false);
    struct Case {
        cc_point<int32_t> from, to;
        int32_t speed;
        cc_point<int32_t> point;
        bool arrived;
    };
    const Case cases[] = {
        // 50 x (300 / 500, 400 / 500): both quotients truncate to 0.
        {{0, 0}, {300, 400}, 50, {0, 0}, false},
        {{0, 0}, {500, 0}, 50, {50, 0}, false},
        {{0, 0}, {30, 40}, 50, {30, 40}, true},  // within one step: the target itself
    };
    for (const auto& c : cases) {
        cc_bullet bullet(1, &world.map, c.from, c.to, -1, -1, c.speed, 0, 0, kTeamAttacker);
        bullet.set_altitudes(40, 10, 40);
        cc_point<int32_t> point{-1, -1};
        int32_t altitude = -7;
        bool arrived = false;
        bullet.preview(point, altitude, arrived);
        EXPECT_EQ(c.point, point);
        EXPECT_EQ(c.arrived, arrived);
        // Left alone on arrival; else the launch height until the whole way is flown.
        EXPECT_EQ(c.arrived ? -7 : 40, altitude);
    }
}
