/*
 * Checks what the scene view shows around a selected unit: four arrows, the confirm and cancel
 * buttons, the highlight, the lifted state and the same marks on a group of walls. A test adds
 * units to the world, selects one through the view, and may then group others with it, move them
 * or lift them. Expected places are written as map points and converted with the view's own
 * mapToLayer and depthAt, so these tests check the choice of point and not the projection. A
 * selection has to exist before a group can be made.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCActionManager.h"
#include "engine/CCDirector.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCSprite.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_unit.h"
#include "game/world/SceneView.h"
#include "game/world/UnitSprite.h"
#include "game/world/UnitView.h"
#include "tests/game/world/UnitViewsTest.h"
#include "tests/support/Traps.h"

using cc_engine::cc_point;
using cc_engine::cc_unit;

namespace {

// Buildings of footprint widths 1, 2, 4 and 5 cells and a wall, each with `size` unset (2xx)
// and with a `size` other than its width (3xx).
const char* const kFootprintUnits = R"(
  <unit id="211" type="0" can_attack="0" hp_max="9" building_width="1" building_height="1"
        view="unit/body.ccbi"/>
  <unit id="212" type="0" can_attack="0" hp_max="9" building_width="2" building_height="2"
        view="unit/body.ccbi"/>
  <unit id="214" type="0" can_attack="0" hp_max="9" building_width="4" building_height="4"
        view="unit/body.ccbi"/>
  <unit id="215" type="0" can_attack="0" hp_max="9" building_width="5" building_height="5"
        view="unit/body.ccbi"/>
  <unit id="311" type="0" can_attack="0" hp_max="9" building_width="1" building_height="1"
        size="80" view="unit/body.ccbi"/>
  <unit id="312" type="0" can_attack="0" hp_max="9" building_width="2" building_height="2"
        size="7" view="unit/body.ccbi"/>
  <unit id="314" type="0" can_attack="0" hp_max="9" building_width="4" building_height="4"
        size="30" view="unit/body.ccbi"/>
  <unit id="315" type="0" can_attack="0" hp_max="9" building_width="5" building_height="5"
        size="400" view="unit/body.ccbi"/>
  <unit id="302" type="3" can_attack="0" hp_max="9" building_width="1" building_height="1"
        size="90" view="unit/wall.ccbi"/>
)";

// A village-mode scene view of its own over the unit views' world, made after the arrow and
// button frames exist.
class Selection : public UnitViewsTest {
protected:
    void SetUp() override {
        UnitViewsTest::SetUp();
        loadTables(kFootprintUnits);
        for (const char* frame :
             {"sprit/arrow/left.png", "sprit/arrow/right.png", "sprit/arrow/top.png",
              "sprit/arrow/bottom.png", "layout/layoutpic/btn_confirem_n.png",
              "layout/layoutpic/btn_confirem_dis.png", "layout/layoutpic/btn_cancel_n.png"})
            solidFrame(frame, kBlue);
        map = new SceneView("test");
        map->attachGame(world.get(), mapScene->getView(), 0);
    }
    // Detaching has to come before the delete, because deleting a view that still shows units
    // traps. Both happen before the base fixture takes down the world that the view was attached
    // to.
    void TearDown() override {
        map->detach();
        delete map;
        UnitViewsTest::TearDown();
    }

    CCPoint layer(int x, int y) const { return map->mapToLayer(cc_point<int>{x, y}); }
    // The fatal assert returns from this helper alone, so after a null node the calling test
    // carries on with its next check.
    void expectAt(CCNode* node, const CCPoint& at, const char* what) const {
        ASSERT_NE(node, nullptr) << what;
        EXPECT_FLOAT_EQ(node->getPosition().x, at.x) << what;
        EXPECT_FLOAT_EQ(node->getPosition().y, at.y) << what;
    }
    // The points are given in the view's own arrow order: left, right, top, bottom.
    void expectArrows(const cc_point<int> (&points)[4]) const {
        const char* names[4] = {"left", "right", "top", "bottom"};
        for (size_t i = 0; i < 4; ++i)
            expectAt(map->arrow(i), map->mapToLayer(points[i]), names[i]);
    }
    // False means that at least one arrow is missing or hidden, not that all four are.
    bool arrowsShown() const {
        for (size_t i = 0; i < 4; ++i)
            if (!map->arrow(i) || !map->arrow(i)->isVisible()) return false;
        return true;
    }
    // The highlight is an action running on the body sprite, so it is recognised by its tag and
    // not by a colour.
    static bool highlighted(UnitView* view) {
        return view->body()->getActionByTag(UnitSprite::kHighlightActionTag) != nullptr;
    }

    SceneView* map = nullptr;  // owned
};

TEST_F(Selection, ABuildingsArrowsStandHalfItsFootprintAwayAndTheButtonsOverIt) {
    cc_unit* tower = add(1, kTower, 1000, 1000);
    map->selectUnit(tower);
    UnitView* view = map->findUnitView(tower);
    EXPECT_EQ(map->selectedView(), view);
    EXPECT_TRUE(arrowsShown());
    // The arrows stand 75 from the centre. At 50 map units a cell, that is half of a footprint 3
    // cells wide.
    expectArrows({{925, 1000}, {1075, 1000}, {1000, 1075}, {1000, 925}});
    // An arrow takes the depth of the point where it stands, not the depth of the unit it belongs
    // to.
    EXPECT_EQ(map->arrow(0)->getZOrder(), map->depthAt(cc_point<int>{925, 1000}));
    // The button offsets are added after the conversion, so they are layer points and not map
    // units.
    expectAt(map->confirmButton(), layer(1000, 1000) + CCPoint(100, 200), "confirm");
    expectAt(map->cancelButton(), layer(1000, 1000) + CCPoint(-100, 200), "cancel");
    // Selecting places the buttons but leaves them hidden until showConfirmButtons asks for them.
    EXPECT_FALSE(map->confirmButton()->isVisible());
    EXPECT_TRUE(highlighted(view));
    EXPECT_NE(view->body()->getActionByTag(1500), nullptr) << "pulsed";
    EXPECT_NE(view->body()->getActionByTag(1501), nullptr) << "a building hops";

    map->showConfirmButtons(true);
    EXPECT_TRUE(map->confirmButton()->isVisible());
    EXPECT_TRUE(map->cancelButton()->isVisible());
    map->setConfirmEnabled(false);
    EXPECT_FALSE(map->confirmButton()->isEnabled());

    int confirmed = 0, cancelled = 0;
    // The handlers hold references to these two local counters, so every press has to happen
    // within this test body.
    map->confirmPressed.connect([&] { ++confirmed; });
    map->cancelPressed.connect([&] { ++cancelled; });
    map->setConfirmEnabled(true);
    map->confirmButton()->sendActionsForControlEvents(CCControlEventTouchUpInside);
    map->cancelButton()->sendActionsForControlEvents(CCControlEventTouchUpInside);
    // This release outside must not reach the handler, which is why the cancel count stays at 1
    // after two events.
    map->cancelButton()->sendActionsForControlEvents(CCControlEventTouchUpOutside);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 1) << "released inside only";
}

TEST_F(Selection, NothingSelectedShowsNoButtonsAndIgnoresTheConfirmSwitch) {
    map->showConfirmButtons(true);
    EXPECT_FALSE(map->confirmButton()->isVisible());
    EXPECT_FALSE(map->cancelButton()->isVisible());
    // With no selection the call has no effect on the button, which still reports itself enabled.
    // Clearing an empty selection, as below, is allowed too.
    map->setConfirmEnabled(false);
    EXPECT_TRUE(map->confirmButton()->isEnabled());
    map->selectUnit(nullptr);
    EXPECT_FALSE(arrowsShown());
}

TEST_F(Selection, AHeroShowsNoArrowsASoldierNoHop) {
    cc_unit* hero = add(1, kMeleeHero, 1000, 1000);
    map->selectUnit(hero);
    EXPECT_FALSE(map->arrow(0)->isVisible());
    cc_unit* soldier = add(1, kSoldier, 1200, 1000);
    // The soldier is selected straight over the hero, with no deselection between. The view itself
    // has to take the highlight off the old unit.
    map->selectUnit(soldier);
    EXPECT_TRUE(arrowsShown());
    UnitView* view = map->findUnitView(soldier);
    EXPECT_NE(view->body()->getActionByTag(1500), nullptr);
    EXPECT_EQ(view->body()->getActionByTag(1501), nullptr) << "only what cannot move hops";
    EXPECT_FALSE(highlighted(map->findUnitView(hero))) << "the previous selection loses its mark";
}

TEST_F(Selection, SelectingTheSelectedUnitAgainKeepsItsHighlight) {
    cc_unit* tower = add(1, kTower, 1000, 1000);
    map->selectUnit(tower);
    frames->step(30);
    // Selecting the same unit twice must not work as a toggle, nor remove the highlight while
    // clearing the previous selection.
    map->selectUnit(tower);
    UnitView* view = map->findUnitView(tower);
    EXPECT_TRUE(highlighted(view));
    EXPECT_NE(view->body()->getActionByTag(1500), nullptr) << "pulsed again";
}

TEST_F(Selection, AWallRunGroupedSetsTheArrowsAtItsExtremesAndMeans) {
    std::vector<cc_unit*> walls;
    // Cell n has its centre at 50n + 25, so the four walls stand at x 1025, 1075, 1125 and 1175,
    // all at y 1025.
    for (int cell : {20, 21, 22, 23})
        walls.push_back(world->place_building(1, kWall, {cell, 20}, false));
    ASSERT_EQ(walls[1]->position(), (cc_point<int32_t>{1075, 1025}));
    map->selectUnit(walls[1]);
    // The run is collected for the wall being moved, so this call comes before wall_run_units. The
    // list it fills leaves out walls[1] itself.
    world->start_move_wall_run(walls[1]);
    std::vector<cc_unit*> run;
    world->wall_run_units(run);
    ASSERT_EQ(run.size(), 3u) << "the other walls of the run";
    // The group holds just the other walls. The selected one is not in it, yet counts in the
    // arrows' extremes and means.
    map->selectGroup(run);
    ASSERT_EQ(map->group().size(), 3u);
    // A wall is one cell wide: the arrows stand 25 beyond the extreme walls, at the means
    // (1100 of 1025, 1075, 1125 and 1175).
    expectArrows({{1000, 1025}, {1200, 1025}, {1100, 1050}, {1100, 1000}});
    expectAt(map->confirmButton(), layer(1075, 1025) + CCPoint(100, 200),
             "the buttons stay over the selected wall");
    for (cc_unit* wall : run) EXPECT_TRUE(highlighted(map->findUnitView(wall)));

    // One call lifts the selected wall and the grouped ones alike, to the same depth.
    map->setLiftState(1);
    for (cc_unit* wall : walls)
        EXPECT_EQ(map->findUnitView(wall)->root()->getZOrder(), 100001) << wall->position().x;

    // The selected wall moves: the aids wait for the next update while there is a group.
    walls[1]->set_position({1075, 1075});
    EXPECT_EQ(map->confirmButton()->getPosition().y, (layer(1075, 1025) + CCPoint(100, 200)).y);
    map->update();
    expectAt(map->confirmButton(), layer(1075, 1075) + CCPoint(100, 200), "after the update");
    // The highest wall is now at y 1075, so the top arrow stands at 1075 + 25 = 1100. The mean x
    // is still 1100.
    EXPECT_EQ(map->arrow(2)->getZOrder(), map->depthAt(cc_point<int>{1100, 1100}));
    // The sum is 4150, and 4150 / 4 = 1037.5 loses its half. The lowest x is still 1025, so the
    // arrow stays at 1000.
    expectAt(map->arrow(0), layer(1000, 1037), "the integer mean of 1025, 1025, 1025, 1075");

    // A grouped wall leaves the world: the group forgets its view.
    world->remove_unit(run[0]);
    EXPECT_EQ(map->group().size(), 2u);

    cc_unit* other = add(1, kTower, 1500, 1500);
    // No setLiftState(0) comes first: choosing another unit has to empty the group, remove the
    // highlights and bring the lifted walls back to their own depths by itself.
    map->selectUnit(other);
    EXPECT_TRUE(map->group().empty());
    for (cc_unit* wall : walls) {
        // The removed wall is still in this vector but has no view, so it has to be skipped before
        // its position is read.
        if (!map->findUnitView(wall)) continue;
        EXPECT_FALSE(highlighted(map->findUnitView(wall)));
        EXPECT_EQ(map->findUnitView(wall)->root()->getZOrder(), map->depthAt(wall->position()))
            << "grounded";
    }
}

TEST_F(Selection, TheArrowsStandHalfTheFootprintWidthAwayWhateverTheUnitsSize) {
    struct Case {
        const char* what;
        int32_t id;
        std::vector<cc_point<int>> at;  // the selected unit, then the units grouped with it
        cc_point<int> arrows[4];        // left, right, top, bottom
    };
    // Three walls in an L: x 1025..1075, mean 1058; y 1025..1075, mean 1041.
    const std::vector<cc_point<int>> lOfWalls = {{1075, 1025}, {1025, 1025}, {1075, 1075}};
    // A single building's arrows stand 25 units away for each cell of width: 5 cells give 125,
    // hence 875 and 1125. The means of the wall cases are cut, not rounded: 3175 / 3 = 1058.3
    // gives 1058 and 3125 / 3 = 1041.7 gives 1041. Each pair of rows with equal footprints expects
    // equal points, so a `size` that leaked into the distance would fail the second row.
    const Case cases[] = {
        {"1 cell", 211, {{1000, 1000}}, {{975, 1000}, {1025, 1000}, {1000, 1025}, {1000, 975}}},
        {"1 cell, size 80",
         311,
         {{1000, 1000}},
         {{975, 1000}, {1025, 1000}, {1000, 1025}, {1000, 975}}},
        {"2 cells", 212, {{1000, 1000}}, {{950, 1000}, {1050, 1000}, {1000, 1050}, {1000, 950}}},
        {"2 cells, size 7",
         312,
         {{1000, 1000}},
         {{950, 1000}, {1050, 1000}, {1000, 1050}, {1000, 950}}},
        {"4 cells", 214, {{1000, 1000}}, {{900, 1000}, {1100, 1000}, {1000, 1100}, {1000, 900}}},
        {"4 cells, size 30",
         314,
         {{1000, 1000}},
         {{900, 1000}, {1100, 1000}, {1000, 1100}, {1000, 900}}},
        {"5 cells", 215, {{1000, 1000}}, {{875, 1000}, {1125, 1000}, {1000, 1125}, {1000, 875}}},
        {"5 cells, size 400",
         315,
         {{1000, 1000}},
         {{875, 1000}, {1125, 1000}, {1000, 1125}, {1000, 875}}},
        {"three walls", kWall, lOfWalls, {{1000, 1041}, {1100, 1041}, {1058, 1100}, {1058, 1000}}},
        {"three walls, size 90",
         302,
         lOfWalls,
         {{1000, 1041}, {1100, 1041}, {1058, 1100}, {1058, 1000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<cc_unit*> units;
        for (const cc_point<int>& p : c.at) units.push_back(add(1, c.id, p.x, p.y));
        // The first unit has to be selected before the rest are grouped, since selectGroup traps
        // without a selection.
        map->selectUnit(units[0]);
        if (units.size() > 1) map->selectGroup({units.begin() + 1, units.end()});
        expectArrows(c.arrows);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(map->arrow(i)->getZOrder(), map->depthAt(c.arrows[i])) << "arrow " << i;
        // The cases reuse the same map points, so each clears its selection and removes its units
        // before the next begins.
        map->selectUnit(nullptr);
        for (cc_unit* unit : units) world->remove_unit(unit);
    }
}

TEST_F(Selection, AloneTheMovingUnitsAidsFollowAtOnceOnTop) {
    cc_unit* tower = add(1, kTower, 1000, 1000);
    map->selectUnit(tower);
    tower->set_position({1200, 1000});
    // There is no update() between the move and this check: without a group, the arrows follow
    // within set_position. They stand at 1200 - 75 and 1200 + 75.
    expectArrows({{1125, 1000}, {1275, 1000}, {1200, 1075}, {1200, 925}});
    // While its unit moves, an arrow gets the ground height as its depth instead of the depth of
    // its point, which puts it in front of things standing on the ground.
    EXPECT_EQ(map->arrow(1)->getZOrder(), static_cast<int>(map->groundHeight()));
}

TEST_F(Selection, LiftStatesMoveTheBodyOverEveryUnitAndSwitchBaseAndMarkers) {
    cc_unit* tower = add(1, kTower, 1000, 1000);
    cc_unit* soldier = add(1, kSoldier, 1200, 1000);
    map->selectUnit(tower);
    UnitView* view = map->findUnitView(tower);
    ASSERT_NE(view->base(), nullptr);
    struct Case {
        int state, z;
        bool base, red, green;
    };
    // The depth is taken from the position, which lifting does not change, so it is also the value
    // expected after the return to state 0.
    const int depth = map->depthAt(tower->position());
    // The order of the rows matters, because they run on one view without a reset: state 7 is
    // expected to show what state 2 left behind, and state 0 has to undo the lift.
    const Case cases[] = {
        {1, 100001, false, false, true},
        {2, 100001, false, true, false},
        {7, 100001, false, true, false},  // not a state: nothing changes
        {0, depth, true, false, false},
    };
    for (const Case& c : cases) {
        map->setLiftState(c.state);
        EXPECT_EQ(view->root()->getZOrder(), c.z) << c.state;
        EXPECT_EQ(view->base()->isVisible(), c.base) << c.state;
        // A view may have no marker of a given colour, and such a marker is then not checked.
        if (view->redMarker()) EXPECT_EQ(view->redMarker()->isVisible(), c.red) << c.state;
        if (view->greenMarker()) EXPECT_EQ(view->greenMarker()->isVisible(), c.green) << c.state;
    }
    map->selectUnit(soldier);
    map->setLiftState(2);
    EXPECT_EQ(map->findUnitView(soldier)->redMarker()->isVisible(), true);
    map->setLiftState(0);
    // A flat unit goes back to the fixed depth 10 when put down, not to the depth of its position
    // as the tower did.
    EXPECT_EQ(map->findUnitView(soldier)->root()->getZOrder(), 10) << "a flat unit";
}

TEST_F(Selection, ProgrammingErrorsTrap) {
    cc_unit* tower = add(1, kTower, 1000, 1000);
    // A group extends a selection, so asking for one with nothing selected is treated as a
    // caller's mistake and not ignored.
    EXPECT_TRAPS(map->selectGroup({tower})) << "nothing selected";
    map->selectUnit(tower);
    cc_unit* wall = add(1, kWall, 1500, 1500);
    // The first group is accepted. The second call traps even with the same wall, so a new group
    // needs a new selection first.
    map->selectGroup({wall});
    EXPECT_TRAPS(map->selectGroup({wall})) << "a second group";
}

}  // namespace
