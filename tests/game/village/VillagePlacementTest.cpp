/*
 * Drives the placement of buildings, walls, heroes and land through the village view, from a
 * posted event to the bytes the test server receives. A placement event puts up a preview, which
 * the tests drag, confirm or cancel with the view's own buttons before they look at the selection,
 * the world and the creation request. A building preview is known by id -1 until it is confirmed
 * or cancelled. Where requests are checked, mark() has to come before the step that sends them,
 * because only what was sent after it is read back.
 */
#include <gtest/gtest.h>

#include "engine/extension/CCControlButton.h"
#include "game/buildings/OrnamentGoodsSelect.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/hashName.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_unit.h"
#include "game/ui/openPopup.h"
#include "game/village/GameView.h"
#include "game/world/SceneView.h"
#include "tests/game/buildings/ornamentLayouts.h"
#include "tests/game/village/VillageEditTest.h"
#include "tests/support/Traps.h"

namespace {

using Selection = VillageEditTest::Selection;
using Selections = std::vector<Selection>;
using cc_engine::cc_point;

// Numbers the cells row by row, the form in which requests and created-events carry a cell: {11,
// 8} becomes 11 + 8 * kBuildingGridSize. The cell is not checked against the grid, so an x beyond
// it would give the index of a cell in a later row.
int32_t villagePlacementIndexOf(cc_point<int32_t> cell) {
    return cell.x + cell.y * cc_engine::kBuildingGridSize;
}

void post(const GameEvent& event) {
    GameEventBus::instance()->post(event);
}

// The fields of a creation request: workshop, building id, cell, goods, appearance.
struct Creation {
    int32_t workshop, id, cell, goods;
    int16_t appearance;
};

// Offsets count from the start of the request, so the first eight bytes are passed over. Four
// 32-bit fields follow at 8, 12, 16 and 20, and the 16-bit appearance takes bytes 24 and 25. A
// change to the request's field order has to be repeated here.
Creation creationOf(const Bytes& request) {
    NetReader r(request.data(), request.size());
    Creation c{};
    r.i32At(8, c.workshop);
    r.i32At(12, c.id);
    r.i32At(16, c.cell);
    r.i32At(20, c.goods);
    r.i16At(24, c.appearance);
    return c;
}

// Lobby 1 (3 x 3) at (20, 20), gold storage 3 at (24, 20) with 800 gold, gold mine 20 at
// (18, 24), workshop 11 at (10, 10); walls 30 at (9, 8) and 31 at (11, 12), 32 at (10, 15);
// a mine 21 at (15, 12).
class VillagePlacement : public VillageEditTest {
protected:
    // The amounts matter to the tests below: 800 gold is too little for a workshop, and 1000 meat
    // pays for the hero. The lobby, the storage, the mines and the walls also decide which cells
    // are free, so moving one can change the expected cells of several tests.
    void SetUp() override {
        VillageEditTest::SetUp();
        s_building_info storage = at(3, PlayerState::kGoldStorage, 2, 24, 20);
        storage.gold = 800;
        s_building_info lobby = at(1, PlayerState::kLobby, 3, 20, 20);
        lobby.meat = 1000;
        enterVillage({lobby, storage, at(11, PlayerState::kWorkshop, 1, 10, 10),
                      at(20, PlayerState::kGoldMine, 1, 18, 24),
                      at(21, PlayerState::kGoldMine, 1, 15, 12), at(30, kWallKind, 1, 9, 8),
                      at(31, kWallKind, 1, 11, 12), at(32, kWallKind, 1, 10, 15)});
        // Boxes are recorded instead of opened, which lets a test read the request itself. The
        // lambda holds this fixture's address, so it must not outlive the fixture.
        ExchangeWaiter::instance()->setBoxOpener(
            [this](const ExchangeRequest& r) { boxes.push_back(r); });
    }
    void TearDown() override {
        // The waiter is reached through a shared instance, so the recorder is taken out before the
        // fixture it points to is gone.
        ExchangeWaiter::instance()->setBoxOpener(nullptr);
        VillageEditTest::TearDown();
    }

    // Null when no building preview stands, which is how the tests see that one was confirmed,
    // cancelled or replaced.
    cc_engine::cc_unit* preview() const { return village->unitOfBuilding(-1); }
    // Sends the button's touch-up event directly, so the test needs no screen position for the
    // button.
    void pressConfirm() {
        village->sceneView()->confirmButton()->sendActionsForControlEvents(
            CCControlEventTouchUpInside);
    }
    void pressCancel() {
        village->sceneView()->cancelButton()->sendActionsForControlEvents(
            CCControlEventTouchUpInside);
    }
    // The requests of one kind sent since the mark, waiting for count of them.
    std::vector<Bytes> sentNamed(const char* name, size_t count) {
        std::vector<Bytes> named;
        // The filter runs on whatever sent() returned, so the result can hold fewer than count
        // requests. Callers check its size before they index it.
        for (const Bytes& request : sent(count))
            if (fields(request).first == hashName(name)) named.push_back(request);
        return named;
    }

    std::vector<ExchangeRequest> boxes;
};

TEST_F(VillagePlacement, APreviewStandsNearestTheCentreAndConfirmBuildsThere) {
    cc_point<int32_t> nearest;
    // The expected cell is worked out before the event, while no preview stands in the world, from
    // the same centre point of the screen.
    ASSERT_TRUE(village->world().find_spot_for(
        unitData->buildingUnitId(PlayerState::kGoldMine, 0, 0),
        cc_engine::cc_game::world_to_cell(village->screenCentreMapPoint()), nearest));
    post(PlaceNewBuildingEvent(PlayerState::kGoldMine, 9001, 0));
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(originOf(-1), nearest);
    EXPECT_EQ(village->selected(), preview());
    EXPECT_TRUE(village->sceneView()->confirmButton()->isVisible());
    EXPECT_TRUE(village->sceneView()->confirmButton()->isEnabled());

    // Dragged one cell down, confirmed there.
    const cc_point<int32_t> target{nearest.x, nearest.y + 1};
    drag({nearest, target});
    EXPECT_EQ(originOf(-1), target) << "a preview stays where it is dropped";
    mark();
    pressConfirm();
    EXPECT_EQ(preview(), nullptr);
    const std::vector<Bytes> created = sentNamed("NET_SIC_create_building", 1);
    ASSERT_EQ(created.size(), 1u);
    const Creation c = creationOf(created[0]);
    // The request carries the cell the preview was dropped on, not the one it was first offered
    // at.
    EXPECT_EQ(c.cell, villagePlacementIndexOf(target));
    EXPECT_EQ(c.goods, 9001);
    EXPECT_EQ(c.workshop, 11);
    ASSERT_NE(unitOf(c.id), nullptr) << "the created building stands";
    EXPECT_EQ(originOf(c.id), target);
    // The last selection reported names the new building by its own id, so the selection has moved
    // on from the preview's -1.
    EXPECT_EQ(selections.back(), (Selection{c.id, 1, 1}));
}

TEST_F(VillagePlacement, ABlockedSpotDisablesConfirmAndCancelRemovesThePreview) {
    post(PlaceNewBuildingEvent(PlayerState::kGoldMine, 9001, 0));
    const cc_point<int32_t> from = originOf(-1);
    drag({from, {21, 21}});  // onto the lobby
    EXPECT_FALSE(village->sceneView()->confirmButton()->isEnabled());
    pressCancel();
    EXPECT_EQ(preview(), nullptr);
    EXPECT_EQ(village->selected(), nullptr);
    // Gold mine 20 stands here. Selecting it shows that the cancelled preview has let go of the
    // taps.
    tapCell({18, 24});
    EXPECT_EQ(village->selected(), unitOf(20)) << "taps select again";
}

TEST_F(VillagePlacement, ABuildingThatCannotBePaidOpensTheExchangeBoxAndSendsNothing) {
    // A workshop costs 2000 gold; the storage holds 800.
    post(PlaceNewBuildingEvent(PlayerState::kWorkshop, 9001, 0));
    mark();
    pressConfirm();
    ASSERT_EQ(boxes.size(), 1u);
    // The box asks for the missing part alone: 2000 - 800 = 1200.
    EXPECT_EQ(boxes[0].shortfall, 1200);
    // The preview goes even though nothing was built.
    EXPECT_EQ(preview(), nullptr);
    expectNothingSent();
}

TEST_F(VillagePlacement, AnOrnamentWithAChoiceAsksForItAndKeepsThePreview) {
    // Both layouts have to be in place before the confirm, which is what opens the grid that reads
    // them.
    writeLayout("layout/interface/switch.ccbi", ornament_layouts::grid());
    writeLayout("layout/common/switch_btn.ccbi", ornament_layouts::kCell);
    post(PlaceNewBuildingEvent(kOrnamentKind, 9101, 0));
    pressConfirm();
    auto* choice = dynamic_cast<OrnamentGoodsSelect*>(findPopup("OrnamentGoodsSelect", village));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->id(), 9101);
    EXPECT_EQ(choice->type(), kOrnamentKind);
    ASSERT_NE(preview(), nullptr) << "the preview waits for the choice";
    EXPECT_EQ(village->selected(), preview());

    // Noted now, because the preview is gone once the choice is made and its cell can no longer be
    // asked for.
    const cc_point<int32_t> spot = originOf(-1);
    mark();
    // The click takes the grid off its parent, which may drop the last reference to it. The extra
    // one keeps the object alive for the getParent() check and is given back right after.
    choice->retain();
    ornament_layouts::cell(choice, 7)->onClickedFont(nullptr, 0);  // "H"
    EXPECT_EQ(choice->getParent(), nullptr) << "the grid closes";
    choice->release();
    EXPECT_EQ(preview(), nullptr);
    const std::vector<Bytes> created = sentNamed("NET_SIC_create_building", 1);
    ASSERT_EQ(created.size(), 1u);
    const Creation c = creationOf(created[0]);
    EXPECT_EQ(c.cell, villagePlacementIndexOf(spot));
    EXPECT_EQ(c.appearance, 7) << "the chosen appearance";
    // The choice has to reach the player's own record as well as the request.
    EXPECT_EQ(state->findBuilding(static_cast<uint32_t>(c.id))->variant, 7);
}

TEST_F(VillagePlacement, ANewWallOffersTheNextPieceInTheRunsDirectionOrTheFirstFreeSide) {
    post(PlaceNewBuildingEvent(kWallKind, 9001, 0));
    pressCancel();  // the placement's goods stay for the walls to come
    struct Case {
        cc_point<int32_t> wall;
        cc_point<int32_t> offered;
        const char* why;
    };
    // Walls 30, 31 and 32 of the fixture give the first three cases their direction. Wall {10, 8}
    // has wall 30 at (9, 8) on its left, so the run goes on to {11, 8}. In the last case mine 21
    // at (15, 12) takes the right side of {14, 12}, which leaves {13, 12}.
    const Case cases[] = {
        {{10, 8}, {11, 8}, "a wall on the left: on to the right"},
        {{10, 12}, {9, 12}, "a wall on the right: on to the left"},
        {{10, 16}, {10, 17}, "a wall above: on downwards"},
        {{14, 8}, {15, 8}, "alone: right first"},
        {{14, 12}, {13, 12}, "alone with a mine on the right: left"},
    };
    // Above the ids of the fixture and counted up for each case, since the walls of earlier cases
    // stay in the player state.
    int32_t id = 70;
    for (const Case& c : cases) {
        state->buildings().insert(
            {static_cast<uint32_t>(id),
             at(static_cast<uint32_t>(id), kWallKind, 0, c.wall.x, c.wall.y)});
        post(BuildingCreatedEvent(kWallKind, 0, villagePlacementIndexOf(c.wall), id, 0));
        ASSERT_NE(preview(), nullptr) << c.why;
        EXPECT_EQ(originOf(-1), c.offered) << c.why;
        EXPECT_EQ(village->selected(), preview()) << c.why;
        // Each case begins without a preview, so the next check cannot be met by the one offered
        // here.
        pressCancel();
        ++id;
    }
}

TEST_F(VillagePlacement, AConfirmedWallPieceIsBuiltAndOffersTheNextOne) {
    post(PlaceNewBuildingEvent(kWallKind, 9001, 0));
    pressCancel();
    state->buildings().insert({70, at(70, kWallKind, 0, 10, 8)});
    post(BuildingCreatedEvent(kWallKind, 0, villagePlacementIndexOf({10, 8}), 70, 0));
    mark();
    pressConfirm();
    const std::vector<Bytes> created = sentNamed("NET_SIC_create_building", 1);
    ASSERT_EQ(created.size(), 1u);
    // Wall 70 at (10, 8) continues wall 30 at (9, 8), so {11, 8} was offered and is what the
    // confirm builds. The run then goes on to {12, 8}.
    EXPECT_EQ(creationOf(created[0]).cell, villagePlacementIndexOf({11, 8}));
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(originOf(-1), (cc_point<int32_t>{12, 8}));
}

TEST_F(VillagePlacement, AHeroIsOfferedAtItsPointAndGoesForANewPlacement) {
    post(BuyHeroRequestEvent(20101, kHeroType));
    cc_engine::cc_unit* figure = village->selected();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->position(), (cc_point<int32_t>{200, 200}));
    EXPECT_EQ(figure->info().type, 5);
    EXPECT_TRUE(village->sceneView()->confirmButton()->isVisible());
    // The id is kept because the next event removes the figure, after which the pointer must not
    // be used.
    const int32_t figureId = figure->id();

    post(PlaceNewBuildingEvent(PlayerState::kGoldMine, 9001, 0));
    EXPECT_EQ(village->world().map().find_unit(figureId), nullptr) << "the hero figure went";
    EXPECT_EQ(village->selected(), preview());
}

TEST_F(VillagePlacement, AConfirmedHeroIsBoughtWithItsMeat) {
    post(BuyHeroRequestEvent(20101, kHeroType));
    const int32_t figureId = village->selected()->id();
    mark();
    pressConfirm();
    EXPECT_EQ(village->world().map().find_unit(figureId), nullptr);
    EXPECT_EQ(sentNamed("NET_SIC_buy_hero", 1).size(), 1u);
    EXPECT_NE(heroes->findHero(kHeroType), nullptr);
    // The lobby held 1000 meat, so the hero cost 300.
    EXPECT_EQ(resources->meat(), 700);
}

TEST_F(VillagePlacement, ALandPreviewHoldsTapsUntilItIsCancelledOrBought) {
    post(PlaceNewBuildingEvent(PlayerState::kGoldMine, 9001, 0));
    post(PickBuildingModeEvent(0, 9101));
    EXPECT_EQ(preview(), nullptr) << "the preview gave way to the land";
    tapCell({18, 24});
    EXPECT_EQ(village->selected(), nullptr);
    post(LandPreviewCancelEvent(kLandGoods));
    tapCell({18, 24});
    EXPECT_EQ(village->selected(), unitOf(20));

    // Mine 20 is still selected from the tap above, so this second entry also has to clear a
    // selection. It ends by the purchase, where the first ended by a cancel.
    post(PickBuildingModeEvent(0, 9101));
    EXPECT_EQ(village->selected(), nullptr);
    post(LandBoughtEvent());
    tapCell({18, 24});
    EXPECT_EQ(village->selected(), unitOf(20));
}

TEST_F(VillagePlacement, ANewPlacementDuringALandPreviewEndsThePickMode) {
    std::vector<int> ends;
    // Collects one entry for each end event. The bus is given the address of this local object, so
    // it must be unsubscribed with the same object and method before the test returns.
    struct Listener {
        std::vector<int>* ends;
        void on(const GameEvent&) { ends->push_back(1); }
    } listener{&ends};
    GameEventBus::instance()->subscribe(PickBuildingModeEndEvent::kId, &listener, &Listener::on);
    post(PickBuildingModeEvent(0, 9101));
    // Set by hand, so that the placement that follows meets a land preview under way.
    state->landPreview = 1;
    post(PlaceNewBuildingEvent(PlayerState::kGoldMine, 9001, 0));
    GameEventBus::instance()->unsubscribe(PickBuildingModeEndEvent::kId, &listener, &Listener::on);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_NE(preview(), nullptr);
    EXPECT_EQ(village->selected(), preview());
}

TEST_F(VillagePlacement, TheCombatTestRunsTheWorldInBattleModeUntilItEnds) {
    // The traps run in a fresh process: this one has the network's threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    village->startCombatTest(40101, 2, {600, 600});
    EXPECT_TRUE(village->world().map().battle_active());
    int attackers = 0;
    // Team 1 is the attacking side here; each comparison adds 1 or 0 to the sum.
    for (const auto& [id, unit] : village->world().map().units()) attackers += unit->team() == 1;
    EXPECT_EQ(attackers, 2);
    // A second start during a running test is a trap. It happens in the other process, so the
    // battle in this one goes on and can be ended normally below.
    EXPECT_TRAPS(village->startCombatTest(40101, 1, {600, 600}));
    village->endCombatTest();
    EXPECT_FALSE(village->world().map().battle_active());
    attackers = 0;
    for (const auto& [id, unit] : village->world().map().units()) attackers += unit->team() == 1;
    EXPECT_EQ(attackers, 0);
    // Ending is a trap as well once no combat test runs, so starts and ends have to pair up.
    EXPECT_TRAPS(village->endCombatTest());
}

}  // namespace
