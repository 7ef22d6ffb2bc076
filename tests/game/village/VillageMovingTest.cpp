/*
 * Follows the moving of buildings from the finger to the message the server receives.
 * VillageMoving enters a fixed village in SetUp; its tests mostly tap a building to select it,
 * call mark() so that earlier requests don't count, drag, and then compare the message, the
 * record's cell and the unit's origin. UnplacedBuildings leaves the entering to each test, because
 * there the messages under test are sent by the entry itself. Cells travel and are stored as one
 * index, so expected values pass through indexOf.
 */
#include <gtest/gtest.h>

#include "engine/extension/CCControlButton.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_unit.h"
#include "game/village/GameView.h"
#include "game/world/SceneView.h"
#include "tests/game/village/VillageEditTest.h"
#include "tests/support/WaitUntil.h"

namespace {

using Selection = VillageEditTest::Selection;
using Selections = std::vector<Selection>;
using Fields = std::vector<uint32_t>;
using cc_engine::cc_point;

// Numbers the cells row by row, x running fastest. On a grid 40 cells wide, (16, 24) would be 16 +
// 24 * 40 = 976.
int32_t indexOf(cc_point<int32_t> cell) {
    return cell.x + cell.y * cc_engine::kBuildingGridSize;
}

// Lobby 1 (3 x 3) at (20, 20), gold storage 3 at (24, 20) with 800 gold, gold mine 20 at
// (18, 24), the walls 30, 31 and 32 in a run from (30, 16) to (30, 18), workshop 11 at (10, 10).
class VillageMoving : public VillageEditTest {
protected:
    // Hides the base's enter(), the one that enterVillage calls, so that call does not come back
    // here. The storage is built apart because its gold is set after at() has made the record.
    void enter() {
        s_building_info storage = at(3, PlayerState::kGoldStorage, 2, 24, 20);
        storage.gold = 800;
        enterVillage({at(1, PlayerState::kLobby, 3, 20, 20), storage,
                      at(11, PlayerState::kWorkshop, 1, 10, 10),
                      at(20, PlayerState::kGoldMine, 1, 18, 24), at(30, kWallKind, 1, 30, 16),
                      at(31, kWallKind, 1, 30, 17), at(32, kWallKind, 1, 30, 18)});
    }
    void SetUp() override {
        VillageEditTest::SetUp();
        enter();
    }
    // The message expected for a single move, in the form fields() returns: the name's hash, then
    // the building id and the index of its new cell.
    std::pair<uint32_t, Fields> move(int32_t id, cc_point<int32_t> cell) const {
        return {hashName("NET_SIC_building_change_pos"),
                Fields{static_cast<uint32_t>(id), static_cast<uint32_t>(indexOf(cell))}};
    }
    uint32_t cellOfRecord(uint32_t id) const { return state->findBuilding(id)->cell; }
};

// The mine passes over (17, 24) on its way, yet just the cell where it is dropped may reach the
// server.
TEST_F(VillageMoving, AnAllowedDropSendsTheNewCellOnce) {
    tapCell({18, 24});
    mark();
    drag({{18, 24}, {17, 24}, {16, 24}});
    EXPECT_EQ(originOf(20), (cc_point<int32_t>{16, 24}));
    EXPECT_EQ(village->world().moving_building(), nullptr) << "set down";
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    // Two fields of 4 bytes and 8 bytes besides; the list of three pairs further down comes to 8 +
    // 6 * 4 = 32 by the same count.
    EXPECT_EQ(requests[0].size(), 16u);
    EXPECT_EQ(fields(requests[0]), move(20, {16, 24}));
    EXPECT_EQ(cellOfRecord(20), static_cast<uint32_t>(indexOf({16, 24})));
    EXPECT_EQ(village->selected(), unitOf(20)) << "it stays selected";
}

TEST_F(VillageMoving, ACancelledTouchDropsLikeALiftedFinger) {
    tapCell({18, 24});
    mark();
    // The touch is cancelled after the last move, so (18, 26) is where the mine is dropped.
    drag({{18, 24}, {18, 26}}, true);
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(fields(requests[0]), move(20, {18, 26}));
}

TEST_F(VillageMoving, ABlockedDropStaysLiftedAndTheNextTapPutsItBackUnsent) {
    tapCell({18, 24});
    mark();
    // The lobby covers the cells 20 to 22 both ways, so (20, 22) is its corner and the drop is
    // refused.
    drag({{18, 24}, {19, 23}, {20, 22}});  // onto the lobby
    EXPECT_EQ(village->world().moving_building(), unitOf(20)) << "still lifted";
    EXPECT_EQ(originOf(20), (cc_point<int32_t>{20, 22}));
    // This cell is empty. The tap ends the pending move and also clears the selection.
    tapCell({35, 35});
    EXPECT_EQ(village->world().moving_building(), nullptr);
    EXPECT_EQ(originOf(20), (cc_point<int32_t>{18, 24})) << "back where it was lifted from";
    EXPECT_EQ(village->selected(), nullptr);
    // Covers both halves: the refused drop and the return to the old cell.
    expectNothingSent();
}

TEST_F(VillageMoving, AWallRunGoesInOneMessageRunFirstAndTheDraggedPieceLast) {
    tapCell({30, 17});
    ASSERT_EQ(village->selected(), unitOf(31));
    // The tap selected one wall; this call makes the whole run move with it, wall 31 being the
    // piece under the finger.
    village->world().start_move_wall_run(unitOf(31));
    mark();
    drag({{30, 17}, {31, 17}, {32, 17}});
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].size(), 32u);
    // The list is flat, building id followed by cell index. The run shifts by two cells in x and
    // keeps its rows 16 to 18; wall 31, which the finger held, closes the list although it is the
    // middle one.
    EXPECT_EQ(fields(requests[0]),
              std::make_pair(hashName("NET_SIC_building_change_pos_ex"),
                             Fields{32, static_cast<uint32_t>(indexOf({32, 18})), 30,
                                    static_cast<uint32_t>(indexOf({32, 16})), 31,
                                    static_cast<uint32_t>(indexOf({32, 17}))}));
    // Wall 30 was not under the finger, so this shows that the records of the accompanying walls
    // are updated too.
    EXPECT_EQ(cellOfRecord(30), static_cast<uint32_t>(indexOf({32, 16})));
}

TEST_F(VillageMoving, AWallRunPutBackInItsPlaceSendsNothing) {
    tapCell({30, 17});
    village->world().start_move_wall_run(unitOf(31));
    mark();
    // The run really leaves its place and comes back within one touch, so what counts is the cell
    // at the drop and not whether it moved.
    drag({{30, 17}, {32, 17}, {30, 17}});
    EXPECT_EQ(village->world().moving_building(), nullptr) << "set down";
    expectNothingSent();
}

// After a refused drop the run stays lifted; a finger on its far wall, out of the dragged
// wall's ring, takes the whole run again.
TEST_F(VillageMoving, ALiftedWallRunIsTakenAgainByItsFarWall) {
    tapCell({30, 16});
    ASSERT_EQ(village->selected(), unitOf(30));
    village->selectWallRun(unitOf(30));
    // Wall 30 lands on (21, 21), and the two others follow on (21, 22) and (21, 23). The first two
    // cells belong to the lobby, which blocks the whole run.
    drag({{30, 16}, {21, 21}});  // the run onto the lobby
    ASSERT_EQ(village->world().moving_building(), unitOf(30)) << "still lifted";
    ASSERT_EQ(originOf(32), (cc_point<int32_t>{21, 23}));
    mark();
    // The finger takes wall 32 and moves it 14 cells in x. Wall 30 must keep its distance of two
    // rows, so it goes from (21, 21) to (35, 21).
    drag({{21, 23}, {35, 23}});
    EXPECT_EQ(village->world().moving_building(), nullptr) << "set down";
    EXPECT_EQ(originOf(30), (cc_point<int32_t>{35, 21}));
    EXPECT_EQ(originOf(32), (cc_point<int32_t>{35, 23}));
    EXPECT_EQ(sent(1).size(), 1u);
}

TEST_F(VillageMoving, AMoveMadeOfflineAsksForAResync) {
    tapCell({18, 24});
    server.dropClient();
    // The client notices the closed connection some time after the server drops it; dragging
    // earlier could still count as a move made online.
    ASSERT_TRUE(waitUntil([] { return !SimpleNetSession::instance()->client().isConnected(); }));
    frames->step();
    drag({{18, 24}, {16, 24}});
    // The move holds in the player's own record even though no server could be told.
    EXPECT_EQ(cellOfRecord(20), static_cast<uint32_t>(indexOf({16, 24})));
    EXPECT_TRUE(state->resyncPending()) << "the next synchronisation tells the server";
}

TEST_F(VillageMoving, ABuildingCreatedOnATakenCellStandsOnTheNearestFreeSpotAndIsReported) {
    // Its creation waited for a worker while the mine was moved onto its cell.
    s_building_info late = at(70, PlayerState::kGoldMine, 0, 18, 24);
    // The record has to be there before the event is posted, since the event's handling looks for
    // building 70. Its cell (18, 24) is the one where mine 20 stands.
    state->buildings().insert({70, late});
    mark();
    GameEventBus::instance()->post(
        BuildingCreatedEvent(PlayerState::kGoldMine, 0, indexOf({18, 24}), 70, 0));
    // No frame is stepped in between: posting the event creates the unit before it returns.
    ASSERT_NE(unitOf(70), nullptr);
    const cc_point<int32_t> spot = originOf(70);
    EXPECT_NE(spot, (cc_point<int32_t>{18, 24}));
    // The record's old cell is replaced by the spot that was found, so it agrees with the map and
    // with the message.
    EXPECT_EQ(cellOfRecord(70), static_cast<uint32_t>(indexOf(spot)));
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(fields(requests[0]), move(70, spot));
    // With no drag or edit under way, the new building is selected; the entry reads object 70,
    // selected, kind 1.
    EXPECT_EQ(selections, (Selections{{70, 1, 1}}));
}

TEST_F(VillageMoving, ABuildingCreatedDuringADragNeitherSelectsNorStopsIt) {
    tapCell({18, 24});
    // The touch is played by hand because drag() ends by lifting or cancelling, and here the
    // building must arrive while the finger is still down.
    touches->down(0, cellPoint({18, 24}));
    touches->moveTo(0, cellPoint({16, 24}));
    frames->step();
    state->buildings().insert({70, at(70, kWallKind, 0, 12, 30)});
    GameEventBus::instance()->post(BuildingCreatedEvent(kWallKind, 0, indexOf({12, 30}), 70, 0));
    EXPECT_NE(unitOf(70), nullptr);
    EXPECT_EQ(village->selected(), unitOf(20));
    // Marked after the creation, so the one message expected below belongs to the drop of the
    // mine.
    mark();
    touches->up(0, cellPoint({16, 24}));
    frames->step();
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(fields(requests[0]), move(20, {16, 24}));
}

TEST_F(VillageMoving, ABuildingCreatedDuringAnEditNeitherSelectsNorOffersAWall) {
    GameEventBus::instance()->post(PlaceNewBuildingEvent(kWallKind, 9001, 0));
    // The preview of a building not yet bought goes by the id -1 until it is confirmed or
    // cancelled.
    cc_engine::cc_unit* preview = village->unitOfBuilding(-1);
    ASSERT_NE(preview, nullptr);
    state->buildings().insert({70, at(70, kWallKind, 0, 12, 30)});
    GameEventBus::instance()->post(BuildingCreatedEvent(kWallKind, 0, indexOf({12, 30}), 70, 0));
    EXPECT_NE(unitOf(70), nullptr);
    EXPECT_EQ(village->selected(), preview) << "the preview keeps its buttons";
    EXPECT_TRUE(village->sceneView()->confirmButton()->isVisible());
    // Cancelling removes the preview alone; the wall that arrived in the meantime has its own
    // record and unit.
    village->onCancel();
    EXPECT_EQ(village->unitOfBuilding(-1), nullptr);
    EXPECT_NE(unitOf(70), nullptr) << "the new building stays";
}

// Buildings whose cell is -1 get one at start-up, near the middle of the screen.
class UnplacedBuildings : public VillageEditTest {
protected:
    static s_building_info unplaced(uint32_t id, int16_t kind) {
        s_building_info b = at(id, kind, 1, 0, 0);
        // The cell is unsigned, so -1 is written as all bits set; it overrides the (0, 0) passed
        // to at().
        b.cell = 0xFFFFFFFFu;
        return b;
    }
    // The position messages sent since the mark (the village sends its own requests as well),
    // waiting for the first.
    std::vector<Bytes> sentPositions() {
        // The list is emptied at each poll and filled from markedAt again, so no message is
        // counted twice. If none comes before the wait runs out, the result is empty and the
        // callers' size checks fail.
        std::vector<Bytes> positions;
        waitUntil([&] {
            positions.clear();
            for (const Bytes& request : requestsFrom(markedAt, 0)) {
                const uint32_t id = fields(request).first;
                if (id == hashName("NET_SIC_building_change_pos") ||
                    id == hashName("NET_SIC_building_change_pos_ex"))
                    positions.push_back(request);
            }
            return !positions.empty();
        });
        return positions;
    }
    void SetUp() override {
        VillageEditTest::SetUp();
        // Taken before the test enters the village, since the positions are sent during or right
        // after the entry.
        markedAt = server.requests().size();
    }

    size_t markedAt = 0;
};

TEST_F(UnplacedBuildings, OneIsSentInASingleMove) {
    enterVillage({at(1, PlayerState::kLobby, 3, 20, 20), unplaced(20, PlayerState::kGoldMine)});
    ASSERT_NE(unitOf(20), nullptr);
    const std::vector<Bytes> requests = sentPositions();
    ASSERT_EQ(requests.size(), 1u);
    // A lone building uses the short message, even though start-up could have to place several.
    EXPECT_EQ(requests[0].size(), 16u);
    EXPECT_EQ(fields(requests[0]).second,
              (Fields{20, static_cast<uint32_t>(indexOf(originOf(20)))}));
    EXPECT_EQ(state->findBuilding(20)->cell, static_cast<uint32_t>(indexOf(originOf(20))));
}

TEST_F(UnplacedBuildings, ThreeAreSentInOneListInTheirOrder) {
    // From several buildings comes the list form with 8 + 3 * 8 = 32 bytes. The pairs keep the
    // order 20, 21, 30, whereas a dragged wall run puts the held piece last.
    enterVillage({at(1, PlayerState::kLobby, 3, 20, 20), unplaced(20, PlayerState::kGoldMine),
                  unplaced(21, PlayerState::kGoldMine), unplaced(30, kWallKind)});
    const std::vector<Bytes> requests = sentPositions();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].size(), 32u);
    EXPECT_EQ(fields(requests[0]),
              std::make_pair(hashName("NET_SIC_building_change_pos_ex"),
                             Fields{20, static_cast<uint32_t>(indexOf(originOf(20))), 21,
                                    static_cast<uint32_t>(indexOf(originOf(21))), 30,
                                    static_cast<uint32_t>(indexOf(originOf(30)))}));
}

TEST_F(UnplacedBuildings, OneTheMapHasNoRoomForStaysWithoutACell) {
    // A logging camp stands for a record wider than the buildable area.
    enterVillage({at(1, PlayerState::kLobby, 3, 20, 20), unplaced(5, PlayerState::kLoggingCamp),
                  unplaced(20, PlayerState::kGoldMine)});
    EXPECT_EQ(unitOf(5), nullptr);
    EXPECT_EQ(state->findBuilding(5)->cell, 0xFFFFFFFFu);
    // The id is kept aside, so a building without room is remembered rather than lost.
    EXPECT_EQ(village->unplacedBuildings(), std::vector<int32_t>{5});
    const std::vector<Bytes> requests = sentPositions();
    ASSERT_EQ(requests.size(), 1u);
    // The first field is the building id. Building 5 comes first in the player's list but must not
    // appear, as it has no cell to report.
    EXPECT_EQ(fields(requests[0]).second[0], 20u) << "the one placed, alone";
}

}  // namespace
