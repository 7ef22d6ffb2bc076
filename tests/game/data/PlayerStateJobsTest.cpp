/*
 * Plays upgrades and hunts through to their paid finish, their refusal or their cancel, and
 * compares the requests the server receives with the village left behind. The fixture makes one
 * upgrade cost an odd amount, adds a free animal and answers the search for a carcass cell itself.
 * A test marks the requests so far, acts on the player state and then reads what was sent since,
 * while the building, the workshop, the timer and the diamonds show whether both sides agree.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "game/data/finishNowDiamonds.h"
#include "game/foundation/NetReader.h"
#include "tests/game/data/WorkshopVillage.h"

namespace {

using Lines = std::vector<std::string>;
using Fields = std::vector<uint32_t>;
// The carcass cell the village view answers here.
constexpr int32_t kCarcassCell = 777;

// The workshop village with a gold mine whose next level costs 1,001 gold (the fixture's 300
// changed), and an animal of kind 1 (200 meat) that nobody hunts.
class PlayerStateJobsTest : public WorkshopVillage {
protected:
    // The table is changed in the constructor because the test framework runs it before SetUp, so
    // the village is set up with the new cost. The old text must occur in the table: if it does
    // not, find gives npos and replace throws.
    PlayerStateJobsTest() {
        const std::string path = sandbox.bundle().file("data/config/table/BuildUpLevel.xml");
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        std::string table = text.str();
        const std::string from = R"(type="2" level="2" consume="300")";
        table.replace(table.find(from), from.size(), R"(type="2" level="2" consume="1001")");
        sandbox.bundle().write("data/config/table/BuildUpLevel.xml", table);
    }

    void SetUp() override {
        WorkshopVillage::SetUp();
        deliver({animalList({animal(2, 1, 200, -1, tagDWORDTime())})});
        // The finder reports a cell and whether there is room; a test turns the latter off through
        // roomForCarcass.
        state->setCarcassCellFinder([this](int32_t, int32_t& cell) {
            cell = kCarcassCell;
            return roomForCarcass;
        });
        events.clear();
    }

    void TearDown() override {
        // The finder holds a pointer to this fixture, so it is taken out before the base class
        // tears down.
        state->setCarcassCellFinder(nullptr);
        WorkshopVillage::TearDown();
    }

    // Sets the gold of storage 3 and refreshes the total, which does not follow a direct write to
    // the building.
    void setGold(uint32_t amount) {
        state->findBuilding(3)->gold = amount;
        resources->recomputeGold();
    }

    bool roomForCarcass = true;
};

TEST_F(PlayerStateJobsTest, AFinishPaidWithDiamondsSendsItsPriceAndRaisesTheLevel) {
    setGold(1500);
    ASSERT_TRUE(state->upgrade(20));
    events.clear();
    // Taken while the timer still runs, since the finish removes it.
    const int32_t price = finishNowDiamonds(upgrades->remainingSeconds(20));
    mark();
    state->finishUpgradeNow(20);
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    // Eight bytes of header and four numbers: building, workshop, price and a flag.
    EXPECT_EQ(requests[0].size(), 24u);
    EXPECT_EQ(fields(requests[0]), std::make_pair(idOf("NET_SIC_building_up_level_end"),
                                                  Fields{20, 11, static_cast<uint32_t>(price), 1}));
    EXPECT_EQ(state->findBuilding(20)->level, 2);
    EXPECT_FALSE(upgrades->isUpgrading(20));
    EXPECT_EQ(state->findBuilding(11)->worker, -1) << "the workshop is free again";
    EXPECT_EQ(state->record().diamonds(), 100 - price);
    EXPECT_EQ(events.named("JobFinished"), Lines{"JobFinished 1 20"});
}

// The box answered paid, yet the diamonds went meanwhile: nothing is sent or finished.
TEST_F(PlayerStateJobsTest, AFinishWithoutTheDiamondsSendsAndFinishesNothing) {
    setGold(1500);
    ASSERT_TRUE(state->upgrade(20));
    // One diamond is less than the price, and it must still be there afterwards.
    state->record().setI32At(PlayerRecord::kDiamonds, 1);
    events.clear();
    mark();
    state->finishUpgradeNow(20);
    state->finishUpgradeNow(77);  // no such building
    EXPECT_TRUE(upgrades->isUpgrading(20));
    EXPECT_EQ(state->findBuilding(20)->level, 1);
    EXPECT_EQ(state->record().diamonds(), 1);
    // Two refusals but a single notice, so one of them is silent.
    EXPECT_EQ(events.named("Notice").size(), 1u);
    EXPECT_TRUE(events.named("JobFinished").empty());
    expectNothingSent();
}

TEST_F(PlayerStateJobsTest, AHuntSendsItsWorkshopAndCarcassCellAndAFinishCapsTheLobbysMeat) {
    mark();
    state->startHunt(2);
    std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    // 8 bytes of header, a 2-byte animal id and two 4-byte numbers; the short id puts the rest out
    // of step for fields(), so the reader goes by offsets.
    ASSERT_EQ(requests[0].size(), 18u);
    NetReader hunt(requests[0].data(), requests[0].size());
    uint16_t animalId = 0;
    uint32_t id = 0, worker = 0, cell = 0;
    hunt.u32At(0, id);
    hunt.u16At(8, animalId);
    hunt.u32At(10, worker);
    hunt.u32At(14, cell);
    EXPECT_EQ(id, idOf("NET_SIC_catch_animal"));
    EXPECT_EQ(animalId, 2);
    EXPECT_EQ(worker, 11u);
    EXPECT_EQ(cell, static_cast<uint32_t>(kCarcassCell));
    EXPECT_EQ(state->findAnimal(2)->hunt, kCarcassCell);
    EXPECT_EQ(events.named("BuildingBusy"), Lines{"BuildingBusy 2 1"});
    EXPECT_NE(resources->findEntry(2 + ResourceMgr::kAnimalKeyBase), nullptr);

    // 4,950 of the lobby's 5,000 held: the catch's 200 fill it up to its capacity only.
    state->findBuilding(1)->meat = 4950;
    resources->recomputeMeat();
    const int32_t price = state->animalFinishNowPrice(2);
    EXPECT_EQ(price, finishNowDiamonds(200)) << "priced by its meat, not by time";
    events.clear();
    mark();
    state->finishCatchNow(2);
    requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(requests[0].size(), 26u);
    NetReader end(requests[0].data(), requests[0].size());
    uint32_t lobby = 0, meat = 0, paid = 0, flag = 0;
    end.u32At(0, id);
    end.u32At(8, lobby);
    end.u16At(12, animalId);
    end.u32At(14, meat);
    end.u32At(18, paid);
    end.u32At(22, flag);
    EXPECT_EQ(id, idOf("NET_SIC_catch_animal_end"));
    EXPECT_EQ(lobby, 1u);
    EXPECT_EQ(animalId, 2);
    // The request names the whole catch although only 50 of it fit: 4,950 + 200 is cut to 5,000 in
    // the lobby.
    EXPECT_EQ(meat, 200u);
    EXPECT_EQ(paid, static_cast<uint32_t>(price));
    EXPECT_EQ(flag, 1u);
    EXPECT_EQ(state->findBuilding(1)->meat, 5000u);
    EXPECT_EQ(state->findAnimal(2)->empty, 1);
    EXPECT_EQ(state->findBuilding(11)->worker, -1);
    EXPECT_EQ(events.named("JobFinished"), Lines{"JobFinished 2 2"});
}

TEST_F(PlayerStateJobsTest, AHuntWithoutRoomShowsItsNoticeAndWithoutWorkerWaits) {
    roomForCarcass = false;
    mark();
    state->startHunt(2);
    ASSERT_EQ(events.named("Notice").size(), 1u);
    EXPECT_NE(events.named("Notice")[0].find("no_tile_for_deadbody"), std::string::npos);
    EXPECT_EQ(state->findAnimal(2)->hunting, 0);

    roomForCarcass = true;
    // Both workshops get a job of their own, so none is left for the hunt.
    for (uint32_t id : {11u, 12u}) {
        state->findBuilding(id)->worker = 99;
        state->findBuilding(id)->jobKind = 4;
    }
    state->startHunt(2);
    EXPECT_TRUE(queue->holdsAction()) << "the start waits for a workshop";
    EXPECT_EQ(state->findAnimal(2)->hunting, 0);
    expectNothingSent();
}

// A catch whose lobby is gone is not finished: the meat has nowhere to go.
TEST_F(PlayerStateJobsTest, ACatchWithoutLobbyIsNotFinished) {
    state->startHunt(2);
    // The lobby goes after the hunt has begun, so only the finish meets its absence.
    state->buildings().erase(1);
    mark();
    state->finishCatchNow(2);
    EXPECT_EQ(state->findAnimal(2)->hunting, 1);
    EXPECT_EQ(state->record().diamonds(), 100);
    expectNothingSent();
}

TEST_F(PlayerStateJobsTest, ACancelRefundsHalfTheCostIntoTheStoragesOrSendsAZeroPair) {
    struct Case {
        uint32_t goldAfterUpgrade;
        Fields sent;
        uint32_t goldAfterCancel;
    };
    const Case cases[] = {
        {499, {20, 3, 500}, 999},  // half of 1,001 into the gold storage
        {2000, {20, 0, 0}, 2000},  // the storage is full: one zero pair
    };
    for (const Case& c : cases) {
        // 1,500 covers the 1,001 and leaves 499. The second round can start only if the first
        // cancel has freed the building.
        setGold(1500);
        ASSERT_TRUE(state->upgrade(20));
        // Sets what the storage holds when the refund arrives: 499 + 500 = 999 fits, while 2,000
        // leaves no room. The half of 1,001 is rounded down to 500.
        setGold(c.goldAfterUpgrade);
        mark();
        state->cancelBuildingUpgrade(20);
        const std::vector<Bytes> requests = sent(1);
        ASSERT_EQ(requests.size(), 1u);
        // Both answers have one pair, so the length is the same: 8 + 4 + 8 = 20 bytes.
        EXPECT_EQ(requests[0].size(), 20u);
        EXPECT_EQ(fields(requests[0]),
                  std::make_pair(idOf("NET_SIC_building_up_level_cancel"), c.sent));
        EXPECT_EQ(resources->gold(), static_cast<int32_t>(c.goldAfterCancel));
        EXPECT_FALSE(state->findBuilding(20)->upgrading());
        EXPECT_FALSE(upgrades->isUpgrading(20));
        EXPECT_EQ(state->workerFor(20, 1), -1);
        EXPECT_EQ(state->findBuilding(11)->worker, -1);
    }
}

}  // namespace
