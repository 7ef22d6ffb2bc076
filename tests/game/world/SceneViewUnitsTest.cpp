/*
 * Drives a scene view with bullets and units and checks which nodes, effects and draw orders come
 * out. A test that needs its own layouts or tables writes them before it attaches the view; then
 * it adds units or fires simulation events, and reads the result back through findUnitView,
 * findBulletView and the effect lists. Effects of the map are filed under key -1, those of a unit
 * under the unit's id. Bullets are mostly built by hand and passed to the view's callbacks, while
 * the fight near the end leaves both to the world.
 */
#include <algorithm>
#include <cmath>

#include <memory>

#include <gtest/gtest.h>

#include "engine/CCActionInterval.h"
#include "game/data/tagHero.h"

#include "engine/core/CCArray.h"
#include "engine/nodes/CCSprite.h"
#include "engine/nodes/CCSpriteBatchNode.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/CombatUnitData.h"
#include "game/data/s_building_info.h"
#include "game/sim/cc_bullet.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_unit.h"
#include "game/world/BulletView.h"
#include "game/world/ChainEffectNode.h"
#include "game/world/EffectManager.h"
#include "game/world/LootRecordSource.h"
#include "game/world/MyScrollView.h"
#include "game/world/SceneView.h"
#include "game/world/UnitSprite.h"
#include "game/world/UnitView.h"
#include "game/world/endsWith.h"
#include "tests/game/world/UnitViewsTest.h"
#include "tests/support/Traps.h"

namespace {

using cc_engine::cc_bullet;
using cc_engine::cc_point;
using cc_engine::cc_unit;

class SceneViewUnits : public UnitViewsTest {
protected:
    // The height of an arc at t.
    static float heightAt(float v, float a, float t) { return v * t + t * t * a * 0.5f; }
    // A bullet of the type from (500, 500) at height 0 to the point, by default (800, 500): 300
    // units, 1000 ticks at speed 300.
    std::unique_ptr<cc_bullet> bullet(int32_t type, cc_point<int32_t> to = {800, 500}) {
        auto made = std::make_unique<cc_bullet>(type, &world->map(), cc_point<int32_t>{500, 500},
                                                to, -1, -1, 300, 1, 0, 2);
        // The flight is planned before the bullet is handed out, since the tests fire it at the
        // view straight away. The caller owns the bullet; the view gets its bare address, which
        // also serves as the key for findBulletView.
        made->plan_flight();
        return made;
    }
    // Kills the unit and lets the world remove it.
    void kill(cc_unit* unit) {
        unit->set_hp(0);
        world->remove_unit(unit);
    }
};

// bulletArc returns a start speed v and an acceleration a through its last two arguments, and the
// flight must cover dz in exactly T ticks. For T 10, dz 0 and g -2 that gives v = 10, so the peak
// is 10 * 5 - 25 = 25 at tick 5. With a ceiling of 9 both values have to change: a = -0.72 and v =
// 3.6 still land at tick 10 and peak at 18 - 9 = 9.
TEST_F(SceneViewUnits, ArcsTopOutAtTheirMiddleOrTheCeiling) {
    struct Case {
        float ticks, dz, g, maxHeight;
        float top;  // the highest point, reached at `at`
        float at;
    };
    // A maxHeight of 0 means no ceiling, as the first row shows by reaching 25. In the fourth row
    // the free arc would start at 10.2 and rise to about 52, so the ceiling of 16 bends it. A top
    // or at of -1 leaves that value unchecked.
    const Case cases[] = {
        {10, 0, -2, 0, 25, 5},    // -a T² / 8 at T / 2
        {10, 0, -2, 100, 25, 5},  // a ceiling above the natural top changes nothing
        {10, 0, -2, 9, 9, -1},    // bent to the ceiling
        {20, 4, -1, 16, 16, -1},  // climbing to a higher target
        {10, 0, 1, 5, -1, -1},    // no fall: no ceiling (the top is the start)
    };
    for (const Case& c : cases) {
        float v = 0, a = 0;
        bulletArc(c.ticks, c.dz, c.g, c.maxHeight, v, a);
        ASSERT_TRUE(std::isfinite(v) && std::isfinite(a));
        EXPECT_NEAR(heightAt(v, a, c.ticks), c.dz, 1e-3f) << "lands at T";
        if (c.top < 0) continue;
        const float peakTime = -v / a;
        EXPECT_NEAR(heightAt(v, a, peakTime), c.top, 1e-3f) << c.maxHeight;
        if (c.at >= 0) EXPECT_NEAR(peakTime, c.at, 1e-3f);
    }
}

TEST_F(SceneViewUnits, ABulletFliesItsArcTurnedAlongItsPathAndLandsWithItsEffects) {
    loadTables("", R"(<bullet id="2" type="2" speed="300" track="0" view="arrow.png"
        hit_effect="eff/spark.ccbi" g="-0.0008" adjust_dir="1" shake="1"/>)");
    attach();
    auto flying = bullet(2);
    view->onBulletFired(0, flying.get());
    const BulletView* record = view->findBulletView(flying.get());
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->node, nullptr);
    EXPECT_EQ(record->node->getParent(), view->mapLayer());
    // Start and end lie at height 0, so v = 0.0008 * 1000 / 2 = 0.4. At tick 500 the height is 0.4
    // * 500 - 0.0008 * 500 * 500 / 2 = 200 - 100 = 100, the figure used below.
    EXPECT_NEAR(record->v, 0.4f, 1e-5f);
    EXPECT_EQ(record->node->getZOrder(), view->depthAt(cc_point<int>{500, 500}));
    EXPECT_GT(std::abs(record->node->getRotation()), 90) << "heads right, away from (-1, 0)";

    // Halfway the bullet is 100 units high.
    view->onBulletMoved(flying.get(), 500, flying->position());
    // The ground position comes from the bullet, which has not been updated yet; only the tick
    // passed to the view decides the height.
    const CCPoint high = view->layerPointAt(flying->position(), 100);
    EXPECT_NEAR(record->node->getPosition().y, high.y, 0.02f);

    while (!flying->update()) {
    }
    ASSERT_TRUE(flying->arrived());
    view->onBulletRemoved(1000, flying.get());
    EXPECT_EQ(view->bulletViewCount(), 0u);
    ASSERT_EQ(effectNames(-1), std::vector<std::string>{"eff/spark.ccbi"});
    EXPECT_EQ(effect(-1, 0)->zOrder, 10006);
    EXPECT_NE(view->scrollView()->getActionByTag(5), nullptr) << "the map shakes";
}

TEST_F(SceneViewUnits, BulletOptionsAndABulletWhoseLayoutFails) {
    writeLayout("unit/gun.ccbi", R"(node UnitSprite { spriteFrame displayFrame "" "red.png"
        node CCSprite { integer tag 11  spriteFrame displayFrame "" "red.png" } })");
    loadTables("", R"(<bullet id="3" type="3" speed="300" view="arrow.png" on_top="1" flip="1"
            sim_length="1" scale="2"/>
        <bullet id="4" type="4" speed="300" view="unit/missing.ccbi"/>
        <bullet id="5" type="5" speed="300" view="unit/gun.ccbi"/>
        <bullet id="6" type="6" speed="300" view="arrow.png" sim_length="1"/>)");
    attach();
    // 1600 units along the map's x axis: longer on screen than the sprite.
    auto topped = bullet(3, {2100, 500});
    view->onBulletFired(0, topped.get());
    CCNode* node = view->findBulletView(topped.get())->node;
    EXPECT_EQ(node->getZOrder(), 10006);
    EXPECT_EQ(node->getScale(), 2.0f);
    EXPECT_TRUE(node->getAnchorPoint().equals(CCPoint(0, 0.5f)));
    EXPECT_FALSE(node->isVisible()) << "a long flight hides the tail at the launcher";
    EXPECT_TRUE(static_cast<CCSprite*>(node)->isFlipX()) << "flies to the right";
    view->onBulletMoved(topped.get(), 500, topped->position());
    EXPECT_EQ(node->getZOrder(), 10006);
    view->onBulletRemoved(500, topped.get());  // not arrived: no hit

    auto failed = bullet(4);
    view->onBulletFired(0, failed.get());
    EXPECT_EQ(view->bulletViewCount(), 0u);
    view->onBulletRemoved(0, failed.get());  // ignored

    auto gun = bullet(5);
    view->onBulletFired(0, gun.get());
    auto* sprite = dynamic_cast<UnitSprite*>(view->findBulletView(gun.get())->node);
    ASSERT_NE(sprite, nullptr);
    const CCPoint from = view->layerPointAt(cc_point<int>{500, 500}, 0);
    const CCPoint to = view->layerPointAt(cc_point<int>{800, 500}, 0);
    // The barrel is aimed along the path as it appears on the layer, not on the map, so both ends
    // go through layerPointAt before the angle is taken; 57.29578 turns radians into degrees.
    EXPECT_NEAR(sprite->barrelAngle(), std::atan2(to.y - from.y, to.x - from.x) * 57.29578f, 1e-3f);
    view->onBulletRemoved(0, gun.get());
    EXPECT_TRUE(effectNames(-1).empty());

    // A flight shorter than the sprite shows it from the start.
    auto shortFlight =
        std::make_unique<cc_bullet>(6, &world->map(), cc_point<int32_t>{500, 500},
                                    cc_point<int32_t>{505, 500}, -1, -1, 300, 1, 0, 2);
    shortFlight->plan_flight();
    view->onBulletFired(0, shortFlight.get());
    EXPECT_TRUE(view->findBulletView(shortFlight.get())->node->isVisible());
    view->onBulletRemoved(0, shortFlight.get());

    // Moving a bullet without a view traps, whereas removing one is ignored: the end of a bullet
    // whose layout failed may be reported, but not its movement.
    EXPECT_TRAPS(view->onBulletMoved(failed.get(), 1, failed->position()));
}

// A layer under the map scene's view that holds the loot records the test gives it.
class LootLayer : public CCLayer, public LootRecordSource {
public:
    // Returns a pointer into the map, which stays good while the record is kept, as std::map does
    // not move its elements. Null stands for a unit without loot.
    const s_building_info* findBuildingLoot(int32_t unitId) const override {
        const auto found = records.find(unitId);
        return found != records.end() ? &found->second : nullptr;
    }
    std::map<int32_t, s_building_info> records;
};

// Each row adds a unit on side 2, kills it and compares the map's effects in order. Soldiers and
// heroes need no loot record for their grave; a building without one plays nothing, as the second
// kHut row shows, and a wall gets the blast but no ruin.
TEST_F(SceneViewUnits, SoldiersAndHeroesLeaveGravesAndBuildingsWithLootRuins) {
    auto* screen = new LootLayer();
    screen->init();
    screen->autorelease();
    mapScene->getView()->addChild(screen);
    // The test attaches the view itself, because the view has to be given this layer to find the
    // loot records. The fixture's attached flag is set by hand since attach() is not called.
    view->detach();
    attached = true;
    view->setDeathEffectsEnabled(true);
    view->attachGame(world.get(), screen, 1);
    struct Case {
        int32_t id;
        bool loot;
        std::vector<std::string> effects;  // on the map, in order
    };
    const Case cases[] = {
        {kSoldier, false, {"sprit/building/mb_01_b.ccbi", "eff/eff_death_soldier.ccbi"}},
        {kHero, false, {"sprit/building/mb_02_b.ccbi", "eff/eff_death_soldier.ccbi"}},
        {kBigHall,
         true,
         {"sprit/building/fx_06_b.ccbi", "eff/eff_bom.ccbi", "eff/eff_explosion.xml"}},
        {kHut, true, {"sprit/building/fx_02_b.ccbi", "eff/eff_bom.ccbi", "eff/eff_explosion.xml"}},
        {kDecoration,
         true,
         {"sprit/building/rsfx_01_b.ccbi", "eff/eff_bom.ccbi", "eff/eff_explosion.xml"}},
        {kWall, true, {"eff/eff_bom.ccbi", "eff/eff_explosion.xml"}},
        {kHut, false, {}},  // no loot record: nothing
    };
    for (const Case& c : cases) {
        cc_unit* unit = add(2, c.id, 900, 900);
        ASSERT_NE(unit, nullptr) << c.id;
        if (c.loot) screen->records[unit->id()] = s_building_info{};
        CCNode* root = view->findUnitView(unit)->root();
        // Position and draw order are copied now, because the view goes away with the unit.
        const CCPoint place = root->getPosition();
        const int z = root->getZOrder();
        kill(unit);
        std::vector<std::string> names;
        // at() throws when the key is missing, hence the count() first and an empty list in its
        // place. Mixing the two makes the conditional yield a temporary copy, which the loop keeps
        // alive while it runs.
        for (const EffectEntry& entry :
             effects->entries().count(-1) ? effects->entries().at(-1) : std::list<EffectEntry>{})
            names.push_back(entry.name);
        EXPECT_EQ(names, c.effects) << c.id;
        if (!names.empty()) {
            const EffectEntry& first = effects->entries().at(-1).front();
            EXPECT_TRUE(first.position.equals(place));
            const bool grave = c.id == kSoldier || c.id == kHero;
            // Graves keep the draw order the unit had, while ruins go to the fixed order 9. A wall
            // has no ruin, so its first effect is the blast, which takes the wall's own order and
            // is exempt from the persistence check below.
            EXPECT_EQ(first.zOrder, grave ? z : c.id == kWall ? z : 9) << c.id;
            if (c.id != kWall) EXPECT_TRUE(first.flags & kEffectPersistent) << c.id;
        }
        // The rows share one place and one key, so leftovers would show up in the next row's list.
        EffectManager::removeEffectsByKey(effects, -1, 0);
    }
}

TEST_F(SceneViewUnits, WithoutDeathEffectsTheDeadLeaveNothing) {
    // The attack screen's scene view plays them: turned off here, as the village has them.
    view->setDeathEffectsEnabled(false);
    view->attachGame(world.get(), mapScene->getView(), 0);
    cc_unit* soldier = add(2, kSoldier, 900, 900);
    kill(soldier);
    EXPECT_TRUE(effectNames(-1).empty());
    EXPECT_EQ(view->unitViewCount(), 0u);
}

// The targets are passed as far, near, middle, at 300, 60 and 180 units from the caster, and the
// chain must visit them at 60, 180 and 300. They lie on one line, so nearest to the caster and
// nearest to the previous target give the same order here.
TEST_F(SceneViewUnits, CastsChainFromTheCasterToTheNearestTargetInTurn) {
    attach();
    cc_unit* caster = add(1, kHero, 500, 500);
    cc_unit* far = add(2, kSoldier, 500 + 5 * 60, 500);
    cc_unit* near = add(2, kSoldier, 500 + 1 * 60, 500);
    cc_unit* middle = add(2, kSoldier, 500 + 3 * 60, 500);
    UnitView* casterView = view->findUnitView(caster);
    caster->fire_skill_targets(7, {far, near, middle});
    EffectEntry* link = effect(-1, casterView->linkKey());
    ASSERT_NE(link, nullptr);
    EXPECT_FLOAT_EQ(link->lifetime, 0.5f);
    auto* chain = dynamic_cast<ChainEffectNode*>(link->parts[EffectEntry::kMain]);
    ASSERT_NE(chain, nullptr);
    auto rootOf = [&](cc_unit* unit) { return view->findUnitView(unit)->root(); };
    const std::vector<std::pair<CCNode*, CCNode*>> expected = {{rootOf(caster), rootOf(near)},
                                                               {rootOf(near), rootOf(middle)},
                                                               {rootOf(middle), rootOf(far)}};
    // The first link is the effect's own, each further one a chain of its own inside it.
    std::vector<std::pair<CCNode*, CCNode*>> links = {{chain->from(), chain->to()}};
    // getChildren() is null for a node that never had a child, so it is tested before count(). The
    // cast skips children that are not chains.
    for (unsigned i = 0; chain->getChildren() && i < chain->getChildren()->count(); ++i)
        if (auto* further = dynamic_cast<ChainEffectNode*>(chain->getChildren()->objectAtIndex(i)))
            links.emplace_back(further->from(), further->to());
    EXPECT_EQ(links, expected);
}

TEST_F(SceneViewUnits, HitsOfAUnitWithoutBulletsLinkBriefly) {
    loadTables(R"(<unit id="503" type="5" hp_max="100" bullet_type="-1" view="unit/body.ccbi"
        attack_hit_effect="eff/link.ccbi" altitude="20"/>)");
    attach();
    cc_unit* melee = add(1, 503, 500, 500);
    cc_unit* target = add(2, kSoldier, 560, 500);
    melee->fire_unit_hit(target);
    EffectEntry* brief = effect(-1, view->findUnitView(melee)->linkKey());
    ASSERT_NE(brief, nullptr);
    EXPECT_FLOAT_EQ(brief->lifetime, 0.4f);
}

// The first argument is the kind, and the meaning of the second depends on it: for 0 it picks one
// of two effects, for 17 it starts or removes the effect kept under key 17. Kind 1 works on the
// body's own actions instead, which are found again by their tags.
TEST_F(SceneViewUnits, StateEffectsPlayBySkillKind) {
    attach();
    cc_unit* soldier = add(2, kSoldier, 500, 500);
    UnitSprite* body = view->findUnitView(soldier)->body();
    soldier->fire_effect_event(0, 0);
    EXPECT_EQ(effectNames(soldier->id()), std::vector<std::string>{"eff/state1.ccbi"});
    soldier->fire_effect_event(0, 1);
    EXPECT_EQ(effectNames(soldier->id()).back(), "eff/state2.ccbi");
    soldier->fire_effect_event(1, 0);
    EXPECT_NE(body->getActionByTag(UnitView::kScaleActionTag), nullptr);
    EXPECT_NE(dynamic_cast<CCRepeatForever*>(body->getActionByTag(UnitView::kTintActionTag)),
              nullptr);
    soldier->fire_effect_event(6, 1);
    // Casting to CCRepeatForever lets the test accept a finite action left under the same tag;
    // only the endless tint has to be gone.
    EXPECT_EQ(dynamic_cast<CCRepeatForever*>(body->getActionByTag(UnitView::kTintActionTag)),
              nullptr);
    soldier->fire_effect_event(17, 0);
    EXPECT_NE(effect(soldier->id(), 17), nullptr);
    soldier->fire_effect_event(17, 1);
    EXPECT_EQ(effect(soldier->id(), 17), nullptr);
}

TEST_F(SceneViewUnits, AnAttackerMarksItsFirstTargetOnly) {
    attach();
    cc_unit* attacker = add(1, kSoldier, 500, 500);
    cc_unit* first = add(2, kSoldier, 600, 500);
    cc_unit* second = add(2, kSoldier, 700, 500);
    attacker->fire_target_chosen(first);
    attacker->fire_target_chosen(second);
    EXPECT_EQ(effectNames(first->id()), std::vector<std::string>{"eff/eff_targert.ccbi"});
    EXPECT_TRUE(effectNames(second->id()).empty());
}

TEST_F(SceneViewUnits, AWallWithOnlyALeftPieceBatchesItAndShowsItWhileJoined) {
    attach();
    cc_unit* wall = add(2, kWall, 500, 500);
    UnitView* wallView = view->findUnitView(wall);
    ASSERT_NE(wallView->wallBatch(), nullptr);
    EXPECT_EQ(wallView->body()->getParent(), wallView->wallBatch());
    ASSERT_NE(wallView->wallLeft(), nullptr);
    EXPECT_EQ(wallView->wallRight(), nullptr);
    EXPECT_FALSE(wallView->wallLeft()->isVisible());
    wall->set_wall_join_y(true);
    wall->set_visible(false);
    wall->set_visible(true);
    EXPECT_TRUE(wallView->wallLeft()->isVisible());
}

TEST_F(SceneViewUnits, BasesTakeTheMapSuffixOrAreRebuiltForHeroes) {
    attach();
    cc_unit* tower = add(2, kTower, 500, 500);
    UnitView* towerView = view->findUnitView(tower);
    ASSERT_NE(towerView->base(), nullptr);
    const CCPoint place = towerView->base()->getPosition();
    towerView->refreshAppearance(nullptr, "_snow", true);
    ASSERT_NE(towerView->base(), nullptr) << "unit/base_snow.ccbi";
    EXPECT_TRUE(towerView->base()->getPosition().equals(place));
    towerView->refreshAppearance(nullptr, "_rain", true);
    EXPECT_EQ(towerView->base(), nullptr) << "no such file";

    cc_unit* hero = add(1, kHero, 600, 500);
    UnitView* heroView = view->findUnitView(hero);
    UnitSprite* base = heroView->base();
    ASSERT_NE(base, nullptr);
    heroView->refreshAppearance(nullptr, "_snow", true);
    EXPECT_EQ(heroView->base(), base) << "kept";
    tagHero elite;
    elite.quality = 3;
    elite.elite = 1;
    // With an elite hero record the base is set up anew, so the pointer taken above is not used
    // again. The elite effect becomes its child, and the base no longer counts as batchable.
    heroView->refreshAppearance(&elite, "", false);
    ASSERT_NE(heroView->base(), nullptr);
    EXPECT_EQ(heroView->base()->getChildrenCount(), 1u) << "the elite effect";
    EXPECT_FALSE(heroView->base()->isBatchable());
    EXPECT_EQ(heroView->base()->getZOrder(), 12);
}

// For both ids the unit still gets a view, only without a body. The animation change, the new hit
// points and the removal then have to cope with that null body.
TEST_F(SceneViewUnits, ABodyThatCannotBeReadLeavesAViewWithoutBody) {
    attach();
    for (int32_t id : {kNoView, kUnreadable}) {
        cc_unit* unit = add(2, id, 500, 500);
        UnitView* unitView = view->findUnitView(unit);
        ASSERT_NE(unitView, nullptr);
        EXPECT_EQ(unitView->body(), nullptr);
        unit->set_anim(2);
        unit->set_hp(10);
        world->remove_unit(unit);
    }
}

TEST_F(SceneViewUnits, MammonEffectsRideOnNewUnits) {
    view->mammonEffects = true;
    attach();
    cc_unit* hero = add(2, kHero, 500, 500);
    EXPECT_EQ(effectNames(hero->id()), std::vector<std::string>{"eff/mammon.ccbi"});
}

TEST_F(SceneViewUnits, LowerUnitsDrawOverThoseBehind) {
    attach();
    cc_unit* behind = add(2, kTower, 800, 800);
    cc_unit* front = add(2, kTower, 400, 400);
    EXPECT_GT(view->findUnitView(front)->root()->getZOrder(),
              view->findUnitView(behind)->root()->getZOrder());
}

TEST(EndsWith, ComparesTheTailWithOrWithoutCase) {
    EXPECT_TRUE(endsWith("a/b.ccbi", ".ccbi", true));
    EXPECT_FALSE(endsWith("a/b.CCBI", ".ccbi", true));
    EXPECT_TRUE(endsWith("a/b.CCBI", ".ccbi", false));
    EXPECT_FALSE(endsWith("bi", ".ccbi", false));
    EXPECT_TRAPS(endsWith("x", "", true));
}

}  // namespace

namespace {

// Runs a whole fight through the world. After every tick the view must hold as many unit and
// bullet views as the map holds units and bullets, although frames are stepped only on every tenth
// tick, so the counts cannot depend on drawing.
TEST_F(SceneViewUnits, AFightKeepsAViewPerUnitAndARecordPerBulletUntilItsEnd) {
    // No server: the combat view's first frame opens the lost-connection notice, which purges
    // the frames no node holds; the fight's bullets still need theirs.
    CCSpriteFrame* arrow =
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("arrow.png");
    ASSERT_NE(arrow, nullptr);
    arrow->retain();
    // The deleter gives back the reference taken above however the test ends, including an ASSERT
    // that returns early.
    const std::unique_ptr<CCSpriteFrame, void (*)(CCSpriteFrame*)> held(
        arrow, [](CCSpriteFrame* frame) { frame->release(); });
    attach();
    ASSERT_NE(world->place_building(2, kTower, {20, 20}, false), nullptr);
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(add(1, i % 2 ? kArcher : kSoldier, 900 + 40 * i, 1500), nullptr);
    size_t bulletsSeen = 0;
    for (int tick = 0;
         tick < 3000 && world->count_alive(1, false) > 0 && world->count_alive(2, true) > 0;
         ++tick) {
        world->tick();
        ASSERT_EQ(view->unitViewCount(), world->map().units().size()) << tick;
        ASSERT_EQ(view->bulletViewCount(), world->map().bullets().size()) << tick;
        // The highest count is kept, because the last bullets may be gone by the time the loop
        // ends.
        bulletsSeen = std::max(bulletsSeen, view->bulletViewCount());
        if (tick % 10 == 0) frames->step();
    }
    EXPECT_GT(bulletsSeen, 0u);
    EXPECT_FALSE(effectNames(-1).empty()) << "the fallen leave graves or the tower its ruin";
}

}  // namespace

namespace {

// The effect's sequence chains to itself, so it does not run out and its end has to come from the
// unit's removal. The frames stepped afterwards sweep it away. The id is copied first, since the
// effect is looked up by it after the unit is gone.
TEST_F(SceneViewUnits, AUnitsEffectsGoAtTheSweepAfterTheUnit) {
    writeLayout("eff/state1.ccbi", R"(sequence 0 loop 0.2 chain 0
        autoplay 0
        node CCNode { node CCSprite {
          spriteFrame displayFrame "" "red.png"
          timeline 0 { animate position position { key 0 1 0 0  key 0.2 1 4 0 } } } })");
    attach();
    cc_unit* soldier = add(2, kSoldier, 500, 500);
    const int32_t id = soldier->id();
    view->findUnitView(soldier)->playEffect("eff/state1.ccbi", 3, 0, 0);
    frames->step(2);
    ASSERT_NE(effect(id, 3), nullptr) << "a looping effect stays while its unit does";
    world->remove_unit(soldier);
    frames->step(2);
    EXPECT_EQ(effect(id, 3), nullptr);
}

}  // namespace

namespace {

// Here the elite flag comes from the generated unit record and not from a tagHero passed to
// refreshAppearance. An id from firstGeneratedUnitId up shows that the unit was generated for the
// hero row and not read from the unit table. The hero file has to be written before the tables are
// loaded.
TEST_F(SceneViewUnits, AnEliteHerosGeneratedRecordGivesItsBaseTheEliteEffect) {
    resources.write("config/HeroUnit.xml", R"(<heroes>
  <hero id="1" type="9" level="3" elite="1" unit_type_id="501" hp_inc="0" damage_inc="0"/>
</heroes>
)");
    loadTables();
    const int32_t id = CombatUnitData::instance()->heroUnitId(9, 3, 1, true, 0, 0);
    ASSERT_GE(id, CombatUnitData::firstGeneratedUnitId);
    attach();
    UnitView* hero = view->findUnitView(add(1, id, 500, 500));
    ASSERT_NE(hero->base(), nullptr);
    EXPECT_EQ(hero->base()->getChildrenCount(), 1u) << "eff/eff_elitehero_3.ccbi";
    EXPECT_EQ(hero->base()->getZOrder(), 12);
}

}  // namespace
