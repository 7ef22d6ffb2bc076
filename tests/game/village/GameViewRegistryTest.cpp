/*
 * Checks how an entered village ties its records to units in the world and finds either from the
 * other. Tests fill the data managers with buildings, heroes, plants or soldier types, enter the
 * village, and compare its registries with the units that resulted. Entering is when the records
 * are turned into units, so tests that change data afterwards either leave and enter again or call
 * the village's own refresh, rebuild or post methods.
 */
#include <gtest/gtest.h>

#include "game/data/HeroManager.h"
#include "game/data/SoldierSlotState.h"
#include "game/foundation/AccountPlatform.h"
#include "game/sim/cc_hero.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "game/ui/openPopup.h"
#include "game/village/GameView.h"
#include "game/village/TipsManager.h"
#include "game/village/unitViewOfBuildingId.h"
#include "game/world/GuideLookups.h"
#include "game/world/SceneView.h"
#include "game/world/UnitView.h"
#include "tests/game/village/VillageViewTest.h"
#include "tools/ccb_writer/LayoutText.h"

namespace {

using cc_engine::cc_unit;

// The info id by which the building test counts workers among the world's units.
constexpr int32_t kWorkerInfo = 50101;

class VillageRegistry : public VillageViewTest {
protected:
    // Every mapping is unique and found the other way round.
    static void expectTwoWay(const UnitRegistry& registry) {
        // Looking each object up again catches two units that claim the same object, since only
        // one of them can be returned. The size comparison catches an object entry left without
        // its unit.
        for (const auto& [unit, object] : registry.byUnit())
            EXPECT_EQ(registry.unitOf(object), unit);
        EXPECT_EQ(registry.byUnit().size(), registry.byObject().size());
    }
};

// Records 1 to 5 get a unit and 6 to 9 do not, each of the latter for a different reason. Record 5
// has no cell of its own and still counts, which makes the five expected.
TEST_F(VillageRegistry, BuildingsGetUnitsOnTheirCellsAndBadRecordsNone) {
    addBuilding(1, PlayerState::kLobby, 1, 10, 10);
    addBuilding(2, PlayerState::kWorkshop, 1, 20, 20);
    addBuilding(3, PlayerState::kGoldMine, 1, 25, 25);
    addBuilding(4, 100, 1, 30, 30);  // an ornament that does not fight
    addBuilding(5, PlayerState::kWorkshop, 1, 30, 5).cell = static_cast<uint32_t>(-1);
    addBuilding(6, PlayerState::kGoldMine, 1, 0, 0);    // off the buildable area
    addBuilding(7, PlayerState::kGoldMine, 1, 11, 11);  // on the lobby
    addBuilding(8, PlayerState::kGoldMine, 1, 0, 100);  // off the grid
    addBuilding(9, 77, 1, 35, 35);                      // a kind without unit record
    ASSERT_NE(enter(), nullptr);

    // Held by reference, so the checks after the rebuild and the removal below see the registry's
    // current state.
    const UnitRegistry& buildings = village->buildingUnits();
    EXPECT_EQ(buildings.size(), 5u);
    expectTwoWay(buildings);
    for (int32_t id : {6, 7, 8, 9}) EXPECT_FALSE(buildings.hasObject(id)) << "building " << id;
    // The building without a cell is placed after the first pass.
    EXPECT_TRUE(buildings.hasObject(5));
    // Empty means that record 5 has been placed and that the refused records 6 to 9 are not kept
    // waiting here.
    EXPECT_TRUE(village->unplacedBuildings().empty());

    cc_unit* lobby = village->unitOfBuilding(1);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(cc_engine::cc_game::unit_origin_cell(*lobby), (cc_engine::cc_point<int32_t>{10, 10}));
    EXPECT_EQ(lobby->team(), 2);
    EXPECT_EQ(village->unitOfBuilding(4)->team(), 4);
    EXPECT_EQ(village->buildingIdOfUnit(village->unitOfBuilding(3)), 3);
    // Only the workshops brought a worker.
    EXPECT_EQ(countUnits(kWorkerInfo), 2);

    // The views find the record behind their unit.
    UnitView* view = village->sceneView()->findUnitView(lobby);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->villageView(), village);
    ASSERT_NE(view->buildingRecord(), nullptr);
    EXPECT_EQ(view->buildingRecord()->id, 1u);
    // These lookups take only an id and no village, and must reach the same record and view.
    // Unknown ids, and a building that got no unit, give null.
    EXPECT_EQ(buildingRecordOfUnit(lobby->id()), view->buildingRecord());
    EXPECT_EQ(unitViewOfUnitId(lobby->id()), view);
    EXPECT_EQ(unitViewOfUnitId(9999), nullptr);
    EXPECT_EQ(unitViewOfBuildingId(1), view);
    EXPECT_EQ(unitViewOfBuildingId(6), nullptr);  // a building left without a unit
    EXPECT_EQ(unitViewOfBuildingId(9999), nullptr);

    // Only buildings whose level allows it move.
    EXPECT_TRUE(village->isMovableUnit(lobby));
    EXPECT_FALSE(village->isMovableUnit(village->unitOfBuilding(4)));

    // Rebuilt and removed, a building keeps one unit or none.
    cc_unit* rebuilt =
        village->rebuildBuildingUnit(village->unitOfBuilding(3), PlayerState::kWorkshop, 1, 0);
    ASSERT_NE(rebuilt, nullptr);
    // The gold mine with id 3 was rebuilt as a workshop: the id stays and now leads to the new
    // unit.
    EXPECT_EQ(village->unitOfBuilding(3), rebuilt);
    village->removeBuildingUnit(rebuilt);
    EXPECT_FALSE(buildings.hasObject(3));
    expectTwoWay(buildings);
}

TEST_F(VillageRegistry, CampsShowThreeFiguresPerTypeForTheFirstSixUnlockedTypes) {
    addBuilding(1, PlayerState::kLobby, 1, 10, 10);
    addBuilding(2, PlayerState::kBarracks, 1, 20, 20);
    addBuilding(3, PlayerState::kBarracks, 0, 30, 30);  // under construction: no figures
    // The expected figures add up the counts per type: three types give 3 + 3 + 3 = 9, six give 9
    // + 2 + 3 + 1 = 15, and a seventh adds nothing.
    struct Case {
        int32_t unlocked;
        size_t figures;
    };
    // Types 0..5 show 3, 3, 3, 2, 3 and 1 figures; a seventh type has no count.
    for (const Case& c : {Case{3, 9}, Case{6, 15}, Case{7, 15}, Case{0, 0}}) {
        // The unlocked count is set before the village is entered again, as the figures are made
        // on entering.
        SoldierSlotState::instance()->set(c.unlocked, 100);
        leave();
        ASSERT_NE(enter(), nullptr);
        // Only the finished barracks has an entry. It keeps that entry with no types unlocked, its
        // list of figures then being empty.
        ASSERT_EQ(village->campSoldiers().size(), 1u) << c.unlocked;
        EXPECT_EQ(village->campSoldiers()[0].campId, 2);
        EXPECT_EQ(village->campSoldiers()[0].figures.size(), c.figures) << c.unlocked;
    }
    // A change of the unlocked types replaces the figures, none left behind.
    SoldierSlotState::instance()->set(3, 100);
    village->refreshCampSoldiers();
    int figures = 0;
    // Counts units in the world and not the camp's list, so a figure dropped from the list but
    // left standing would show. Soldier types lie 100 info ids apart.
    for (int32_t type = 0; type < 7; ++type) figures += countUnits(kSoldierUnit + 100 * type);
    EXPECT_EQ(figures, 9);
}

TEST_F(VillageRegistry, HeroesWanderOrGuardByTheirSlot) {
    addBuilding(1, PlayerState::kLobby, 1, 10, 10);
    addBuilding(2, PlayerState::kBarracks, 1, 20, 20);
    HeroManager* heroes = HeroManager::instance();
    heroes->addHeroWith(11, 1, 1, false);
    heroes->addHeroWith(12, 1, 1, false);
    heroes->addHeroWith(13, 1, 1, false);  // no unit record: left out
    tagHero* guard = heroes->findHero(12);
    // Assignment 1 with post 2 makes the hero guard the building with id 2, the barracks. It is
    // set before entering, so the hero starts at its post.
    guard->assignment = 1;
    guard->post = 2;
    ASSERT_NE(enter(), nullptr);

    EXPECT_EQ(village->heroUnits().size(), 2u);
    auto* wanderer = dynamic_cast<cc_engine::cc_hero*>(village->unitOfHero(11));
    auto* guarding = dynamic_cast<cc_engine::cc_hero*>(village->unitOfHero(12));
    ASSERT_NE(wanderer, nullptr);
    ASSERT_NE(guarding, nullptr);
    EXPECT_EQ(wanderer->mode(), cc_engine::cc_hero::kModeWander);
    EXPECT_EQ(guarding->mode(), cc_engine::cc_hero::kModeGuard);
    // The guard point and the hero's own position both equal the barracks' position at once, with
    // no frame run for walking there.
    EXPECT_EQ(guarding->guard_point(), village->unitOfBuilding(2)->position());
    EXPECT_EQ(guarding->position(), village->unitOfBuilding(2)->position());

    // A post without unit: the hero wanders.
    village->postHero(12, 1, 77, false);
    EXPECT_EQ(guarding->mode(), cc_engine::cc_hero::kModeWander);
}

// The count comes from buildings of kind kArmory, not kBarracks: levels 2 and 4 give 4. No village
// is entered, as the delivered building list alone updates the state.
TEST_F(VillageRegistry, TheHighestBarrackLevelIsTheNumberOfUnlockedSoldierTypes) {
    deliver(
        {buildingList({building(1, PlayerState::kLobby, 1), building(2, PlayerState::kArmory, 2),
                       building(3, PlayerState::kArmory, 4)})});
    EXPECT_TRUE(SoldierSlotState::instance()->valid());
    EXPECT_EQ(SoldierSlotState::instance()->unlockedCount(), 4);
    // A list without such a building must bring the count back to 0 and not keep the earlier 4.
    deliver({buildingList({building(1, PlayerState::kLobby, 1)})});
    EXPECT_EQ(SoldierSlotState::instance()->unlockedCount(), 0);
}

TEST_F(VillageRegistry, TheFirstHeroIsOfferedOnlyWithoutHeroes) {
    // The popup's layout has to be in the bundle before entering, because the offer is opened
    // then.
    sandbox.bundle().write("data/layout/interface/hero.ccbi",
                           ccbwriter::compileLayoutText("node SelectHeroLayer { }"));
    addBuilding(1, PlayerState::kLobby, 1, 10, 10);
    ASSERT_NE(enter(), nullptr);
    CCNode* offer = findPopup("SelectHeroLayer", village);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getZOrder(), 2);

    // The offer is decided on entering, so the village is left and entered again once a hero
    // exists.
    HeroManager::instance()->addHeroWith(11, 1, 1, false);
    leave();
    ASSERT_NE(enter(), nullptr);
    EXPECT_EQ(findPopup("SelectHeroLayer", village), nullptr);
}

TEST_F(VillageRegistry, GroundItemsStandOnTheirCellsWithPlatformsInTheMainChannelOnly) {
    addBuilding(1, PlayerState::kLobby, 1, 10, 10);
    // Plants 1 and 2 have cells and plant 3 has none. Plant 1 is the only one of kind 4.
    setPlants({plant(1, 4, cellIndex(20, 20)), plant(2, 1, cellIndex(30, 30)), plant(3, 1, -1)});
    for (int32_t channel : {0, 5}) {
        // The channel is switched before the village is entered again, so the platforms are built
        // for the new channel.
        AccountPlatform::instance()->setChannelId(channel);
        leave();
        ASSERT_NE(enter(), nullptr);
        EXPECT_EQ(village->groundItemUnits().size(), 3u)
            << "the one without a cell gets a free one";
        expectTwoWay(village->groundItemUnits());
        // Channel 0 expects the single entry 1 to 3, and channel 5 an empty map, while the three
        // units are there in both.
        const std::map<int, int> expected =
            channel == 0 ? std::map<int, int>{{1, 3}} : std::map<int, int>{};
        EXPECT_EQ(village->tipsManager()->platforms(), expected) << "channel " << channel;
    }
    EXPECT_NE(GroundItemManager::instance()->find(3)->cell, -1) << "its new cell was reported";
    // The channel belongs to a shared instance, so it is set back to 0 for whatever runs next.
    AccountPlatform::instance()->setChannelId(0);
}

}  // namespace
