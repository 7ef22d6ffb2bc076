/*
 * Builds the small game that the unit view tests run in: it writes images, layouts and XML tables
 * as resources, loads the tables into a fresh world and puts a map scene on the director. SetUp
 * leaves the world and the scene view unconnected, so that a test can still load tables with extra
 * rows; attach then joins them, and units are added after that. The lookup helpers read the effect
 * manager's entries by unit id. TearDown undoes the connection before the base fixture clears up.
 */
#include "tests/game/world/UnitViewsTest.h"

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "game/data/CombatUnitData.h"
#include "game/sim/cc_game.h"
#include "game/world/EffectManager.h"
#include "game/world/SceneView.h"

namespace {

// Every "eff/" file the views play; each is listed and written.
const char* const kEffects[] = {
    "eff/hit.ccbi",
    "eff/eff_sleep.ccbi",
    "eff/eff_building_sj.ccbi",
    "eff/eff_death_soldier.ccbi",
    "eff/eff_bom.ccbi",
    "eff/eff_targert.ccbi",
    "eff/state1.ccbi",
    "eff/state2.ccbi",
    "eff/cast.ccbi",
    "eff/spark.ccbi",
    "eff/boom.ccbi",
    "eff/struck.ccbi",
    "eff/mammon.ccbi",
    "eff/eff_elitehero_3.ccbi",
};
// Layouts outside "eff/": graves, ruins and marks.
const char* const kMapEffects[] = {
    "sprit/building/mb_01_b.ccbi", "sprit/building/mb_02_b.ccbi", "sprit/building/fx_02_b.ccbi",
    "sprit/building/fx_03_b.ccbi", "sprit/building/fx_06_b.ccbi", "sprit/building/rsfx_01_b.ccbi",
    "sprit/building/mz_03_b.ccbi",
};

// A body standing, attacking, sleeping and casting; its attack moves it 10 points right over a
// second, so that a restart shows as a jump back. The child tagged 5 anchors the sleep mark.
const char* const kUnitViewsBodyLayout = R"(
sequence 0 std_0 1
sequence 1 kat_0 1
sequence 2 slp_0 1
sequence 3 bfn_0 1
sequence 4 run_0 1
autoplay 0
node UnitSprite {
  spriteFrame displayFrame "" "red.png"
  timeline 0 { animate spriteFrame displayFrame { key 0 1 "" "red.png" } }
  timeline 1 { animate position position { key 0 1 0 0  key 1 1 10 0 } }
  node CCNode { integer tag 5  position position 3 4 0 }
}
)";
// The plainest sprite, without sequences, for walls, bases and the red marker, whose tests need a
// node but no animation.
const char* const kSpriteLayout = R"(node UnitSprite { spriteFrame displayFrame "" "red.png" })";

}  // namespace

// Images, layouts and lists are written first, so that they are in place when the tables are
// loaded and the scene is created from them.
void UnitViewsTest::SetUp() {
    MapTest::SetUp();
    solidFrame("red.png", kRed);
    // The view of the bullet in the table below, longer than it is high.
    solidFrame("arrow.png", kBlue, 16, 4);
    for (const char* frame :
         {"layout/layoutpic/blood_frame.png", "layout/layoutpic/blood_frame1.png",
          "layout/layoutpic/blood_bar.png", "layout/layoutpic/blood_bar_zi.png",
          "layout/layoutpic/blood_bar_zi1.png", "layout/layoutpic/blood_bar_hong.png",
          "layout/layoutpic/blood_bar_jh.png", "layout/layoutpic/blood_bar_huang.png",
          "layout/layoutpic/blood_bar1.png"})
        solidFrame(frame, kGreen);
    // The same body serves two paths because one of the heroes names a layout in a folder of its
    // own.
    writeLayout("unit/body.ccbi", kUnitViewsBodyLayout);
    writeLayout("sprit/soldier/hero_a/body.ccbi", kUnitViewsBodyLayout);
    for (const char* file : {"unit/wall.ccbi", "unit/wall_l.ccbi", "unit/base.ccbi",
                             "unit/base_snow.ccbi", "sprit/soldier/base_a.ccbi", "unit/red.ccbi"})
        writeLayout(file, kSpriteLayout);
    std::string list = "<effects>\n";
    // One pass fills both the list and the files, so a listed name cannot lack its layout. An
    // empty node is enough where a test asks just for the effect's name, place or key.
    for (const char* name : kEffects) {
        list += std::string("  <effect name=\"") + name + "\"/>\n";
        writeLayout(name, "node CCNode { }");
    }
    // These three are listed here by hand because their files need content of their own, written
    // below.
    resources.write("config/effect_list.xml", list +
                                                  "  <effect name=\"eff/link.ccbi\"/>\n"
                                                  "  <effect name=\"eff/eff_explosion.xml\"/>\n"
                                                  "  <effect name=\"eff/eff_shake.ccbi\"/>\n"
                                                  "</effects>\n");
    // Written but not put into the effect list, unlike the names above.
    for (const char* name : kMapEffects) writeLayout(name, "node CCNode { }");
    // The link effect needs a ChainEffectNode as its root, where the other effects get by with a
    // plain node.
    writeLayout("eff/link.ccbi", "node ChainEffectNode {}");
    // The movement sits on the inner node, 3 points right within half a second, so the root keeps
    // its place while its child shakes.
    writeLayout("eff/eff_shake.ccbi", R"(
        sequence 0 shake 0.5
        node CCNode { node CCNode {
          timeline 0 { animate position position { key 0 1 0 0  key 0.5 1 3 0 } } } })");
    // The explosion below names this image as its texture.
    writeImage("eff/spark.png", 8, 8, kWhite);
    resources.write("eff/eff_explosion.xml", R"(<particle>
        <param name="texture" value="eff/spark.png"/>
        <param name="duration" value="-1"/></particle>)");
    loadTables();
    mapScene = MapScene::create("");
    director->replaceScene(mapScene);
    // The director takes up a replaced scene at the next frame, so one is stepped before the tests
    // begin.
    frames->step();
    // Both pointers are borrowed from the map scene and are usable as long as it lives.
    effects = mapScene->effects();
    view = mapScene->sceneView();
}

// The view lets go of the world while both still exist. The flag stays set when a test has
// detached by itself, so detach may run twice.
void UnitViewsTest::TearDown() {
    if (attached) view->detach();
    MapTest::TearDown();
}

// Rebuilds the tables and the world. The extra texts are pasted in just before the closing tags,
// so each has to consist of whole unit or bullet elements. A test that wants them calls this again
// before attach.
void UnitViewsTest::loadTables(const std::string& extraUnits, const std::string& extraBullets) {
    // Many units have a maximum of 100, so that hit points read as percent. Unit 501 starts with 5
    // of 10 mana, which leaves room for changes both ways. Unit 204 names no view, and 205 names a
    // layout that SetUp does not write, so both cases of a unit without a body can be tried.
    resources.write("config/CombatUnitDataClient.xml", R"(<units>
  <unit id="101" type="4" attack_damage="10" attack_interval="300" attack_duration="90"
        attack_range="40" hp_max="100" move_speed="2" space="1" target1="0" target2="1"
        is_ground="1" view="unit/body.ccbi" anim_speed="kat,2" attack_hit_effect="eff/hit.ccbi"
        explode_effect="eff/boom.ccbi" red_view="unit/red.ccbi"/>
  <unit id="102" type="4" attack_damage="10" attack_interval="300" attack_duration="90"
        attack_range="300" hp_max="100" move_speed="2" space="1" bullet_type="1" target1="0"
        target2="1" is_ground="1" view="unit/body.ccbi" attack_hit_effect="eff/struck.ccbi"/>
  <unit id="501" type="5" attack_damage="40" attack_interval="900" attack_range="40"
        hp_max="100" mp_max="10" mp_init="5" skill_type="7" skill_level="1" altitude="30"
        view="sprit/soldier/hero_a/body.ccbi" base_view="sprit/soldier/base_a.ccbi"
        mammon_effect="eff/mammon.ccbi"/>
  <unit id="502" type="5" attack_damage="40" attack_interval="900" attack_range="40"
        hp_max="100" view="unit/body.ccbi" attack_hit_effect="eff/hit.ccbi" altitude="20"/>
  <unit id="201" type="1" attack_damage="30" attack_interval="600" attack_range="400"
        hp_max="100" bullet_type="1" building_width="3" building_height="3" size="3"
        target1="4" target2="5" view="unit/body.ccbi" base_view="unit/base.ccbi"/>
  <unit id="202" type="0" can_attack="0" hp_max="300" building_width="8" building_height="8"
        view="unit/body.ccbi"/>
  <unit id="203" type="0" can_attack="0" hp_max="300" building_width="1" building_height="1"
        view="unit/body.ccbi"/>
  <unit id="204" type="0" can_attack="0" hp_max="300" building_width="2" building_height="2"/>
  <unit id="205" type="0" can_attack="0" hp_max="300" building_width="2" building_height="2"
        view="unit/missing.ccbi"/>
  <unit id="301" type="3" can_attack="0" hp_max="300" building_width="1" building_height="1"
        view="unit/wall.ccbi"/>
  <unit id="601" type="6" type_ex="1" can_attack="0" hp_max="50" building_width="2"
        building_height="2" view="unit/body.ccbi"/>
)" + extraUnits + "</units>\n");
    // The first skill has the type 7 and level 1 that unit 501 carries; it brings a cast effect
    // and a link effect lasting half a second.
    resources.write("config/CombatSkillInfo.xml", R"(<skills>
  <skill id="1" type="7" level="1" effect="eff/cast.ccbi" link_effect="eff/link.ccbi"
         link_effect_time="0.5" delay_time="0"/>
  <skill id="2" type="0" level="1" state_effect_1="eff/state1.ccbi"
         state_effect_2="eff/state2.ccbi"/>
  <skill id="3" type="17" level="1" state_effect_1="eff/state1.ccbi"/>
  <skill id="4" type="3" level="1" beattack_effect="eff/struck.ccbi"/>
</skills>
)");
    // Its type 1 matches the bullet_type of units 102 and 201.
    resources.write("config/CombatBulletInfo.xml", R"(<bullets>
  <bullet id="1" type="1" speed="300" track="1" view="arrow.png" hit_effect="eff/spark.ccbi"
          g="-2" adjust_dir="1" shake="1"/>
)" + extraBullets + "</bullets>\n");
    // The old world's units point into the old records: it goes first. A scene view shows one
    // world for its life: tables change before it is attached.
    if (attached) ADD_FAILURE() << "tables are loaded before attaching";
    world.reset();
    // The records sit in one shared instance that outlives a single test, so the old ones are
    // dropped before the files just written are read.
    CombatUnitData::instance()->clear();
    CombatUnitData::instance()->load();
    world = std::make_unique<cc_engine::cc_game>(CombatUnitData::instance(), true);
}

// Raises the flag that loadTables and TearDown go by. The last argument, 1, is the side of the
// viewer: units of team 1 count as own and those of team 2 as foes.
void UnitViewsTest::attach() {
    attached = true;
    view->setDeathEffectsEnabled(true);
    view->attachGame(world.get(), mapScene->getView(), 1);
}

// The position is in map coordinates, which the scene view converts for its layer. Tests do not
// delete the unit; they take it out through the world.
cc_engine::cc_unit* UnitViewsTest::add(int32_t team, int32_t id, int x, int y) {
    return world->create_unit(team, id, {x, y});
}

// Gives null when the unit has no effect under that key, which is how tests see that a mark is
// gone.
EffectEntry* UnitViewsTest::effect(int32_t target, int32_t key) const {
    return EffectManager::findEffect(effects, target, key);
}

// Keeps the stored order and any duplicates, so an effect added twice shows up as two names.
std::vector<std::string> UnitViewsTest::effectNames(int32_t target) const {
    std::vector<std::string> names;
    // Looked up with find, so that asking about a unit without effects adds no entry and gives an
    // empty list.
    auto found = effects->entries().find(target);
    if (found == effects->entries().end()) return names;
    for (const EffectEntry& entry : found->second) names.push_back(entry.name);
    return names;
}
