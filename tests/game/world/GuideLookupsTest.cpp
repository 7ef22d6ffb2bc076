/*
 * Checks the lookups that find units and buildings by record, by view, under a screen point or by
 * kind. The fixture runs a MapScene and attaches its scene view to the test's world, so the units
 * a test creates there become visible to the lookups. Most lookups take no view argument and
 * depend on the scene that is running, while the building lookup reads PlayerState instead. Both
 * are state shared beyond one test, so the teardown detaches the view and resets the player.
 */
#include "game/world/GuideLookups.h"

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "game/data/PlayerState.h"
#include "game/world/SceneView.h"
#include "game/world/UnitView.h"
#include "tests/game/world/MapScene.h"
#include "tests/game/world/MapTest.h"

using cc_engine::cc_unit;
namespace units = fixture_units;

namespace {

constexpr int32_t kAttacker = 1;
constexpr int32_t kDefender = 2;

// A map scene runs with its scene view attached to the test's world (detached before the scene
// goes: a scene view that still shows units must not be deleted).
class GuideLookups : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        mapScene = MapScene::create("");
        director->replaceScene(mapScene);
        frames->step();
        mapView = mapScene->sceneView();
        mapView->attachGame(world.get(), mapScene->getView(), 0);
    }
    // Runs the detach before the base teardown destroys the world the view is attached to. A test
    // that has already detached sets mapView to null, which skips this step.
    void TearDown() override {
        if (mapView) mapView->detach();
        PlayerState::instance()->reset();
        MapTest::TearDown();
    }

    MapScene* mapScene = nullptr;
    SceneView* mapView = nullptr;
};

TEST_F(GuideLookups, SceneHasUnitMatchesTroopsByRecordAndAnyUnitOfTheTeam) {
    world->create_unit(kAttacker, units::kSoldier, {500, 500});
    world->create_unit(kAttacker, units::kHero, {600, 500});
    world->place_building(kDefender, units::kLobby, {10, 10}, false);
    struct Case {
        int32_t info;
        int32_t team;
        bool has;
    };
    // An info of -1 matches on the team alone, so the defender's lobby satisfies {-1, 2} although
    // asking for the lobby's own id finds nothing.
    const Case cases[] = {
        {units::kSoldier, kAttacker, true},
        {units::kHero, kAttacker, true},
        {units::kSoldier, kDefender, false},  // wrong side
        {units::kGuard, kAttacker, false},    // no such unit
        {-1, kDefender, true},                // any unit of the side
        {-1, 3, false},
        {units::kLobby, kDefender, false},  // a building without a record
    };
    for (const Case& c : cases)
        EXPECT_EQ(sceneHasUnit(mapView, c.info, c.team), c.has) << c.info << " " << c.team;
    EXPECT_FALSE(sceneHasUnit(nullptr, -1, kAttacker));
    world->clear();
}

TEST_F(GuideLookups, UnitsAreFoundByRecordByViewAndUnderAScreenPoint) {
    cc_unit* soldier = world->create_unit(kAttacker, units::kSoldier, {500, 500});
    world->create_unit(kAttacker, units::kSoldier, {550, 500});
    cc_unit* lobby = world->place_building(kDefender, units::kLobby, {10, 10}, false);
    ASSERT_TRUE(soldier && lobby);
    EXPECT_EQ(findUnitByInfoId(units::kSoldier), soldier) << "the first in id order";
    EXPECT_EQ(findUnitByInfoId(units::kGuard), nullptr);
    ASSERT_NE(unitViewOfUnit(soldier), nullptr);
    EXPECT_EQ(unitViewOfUnit(soldier)->unit(), soldier);

    // Cells are 50 units wide, so 11 * 50 + 25 = 575 is the centre of cell 11, one cell in from
    // the lobby's corner cell (10, 10).
    const CCPoint onLobby = mapView->mapToWorld({11 * 50 + 25, 11 * 50 + 25});
    EXPECT_EQ(unitAtPoint(onLobby), lobby);
    EXPECT_EQ(unitAtPoint(mapView->mapToWorld({30 * 50, 30 * 50})), nullptr) << "empty cell";
    EXPECT_EQ(unitAtPoint(mapView->mapToWorld({25, 25})), nullptr) << "not buildable";

    // The view is detached while its scene still lives, because replacing the scene lets MapScene
    // delete it. The pointer is cleared so that the teardown does not touch the deleted view.
    mapView->detach();
    mapView = nullptr;
    director->replaceScene(CCScene::create());
    frames->step();
    EXPECT_EQ(findUnitByInfoId(units::kSoldier), nullptr) << "no scene view runs";
    EXPECT_EQ(unitAtPoint(onLobby), nullptr);
    world->clear();
}

TEST_F(GuideLookups, TheFirstBuildingOfAKindInIdOrder) {
    auto& buildings = PlayerState::instance()->buildings();
    // Inserted out of order on purpose: ids 9 and 4 share kind 2, while id 2 is of kind 3. The
    // answer must be 4, the lowest id of that kind, neither the first inserted nor the lowest id
    // overall.
    buildings[9] = s_building_info::make(9, 1, 2, 0, 0);
    buildings[4] = s_building_info::make(4, 1, 2, 0, 0);
    buildings[2] = s_building_info::make(2, 1, 3, 0, 0);
    ASSERT_NE(findBuildingOfKind(2), nullptr);
    EXPECT_EQ(findBuildingOfKind(2)->id, 4u);
    EXPECT_EQ(findBuildingOfKind(7), nullptr);
}

}  // namespace
