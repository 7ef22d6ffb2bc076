/*
 * Checks how resource totals, storages and producers stay in step while resources are priced,
 * spent, stored, harvested and synchronised. A fixed village is delivered as a server message, and
 * the tests then compare the storages' own amounts, the cached totals, the announced events and
 * the requests sent. Time moves only through advance(), and a following frame step turns it into
 * production. A second fixture adds a boar hunt, where meat comes from an animal with a limited
 * supply.
 */
#include "game/data/ResourceMgr.h"

#include <gtest/gtest.h>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "tests/game/data/VillageTest.h"

namespace {

using Lines = std::vector<std::string>;

class ResourceMgrTest : public VillageTest {
protected:
    // Lobby 1 (level 3, meat cap 5000), gold storages 3, 5 and 7, wood storage 4, a gold mine
    // 8 of level 3 (output 1 a second, cap 1500) and a logging camp 9 (output 1, cap 600),
    // both harvested at the start of the test.
    void SetUp() override {
        VillageTest::SetUp();
        // Harvest times are stamped with this same moment, so both producers start with nothing
        // made and each later amount depends only on the seconds a test advances.
        clock->set(localNow);
        s_building_info lobby = building(1, PlayerState::kLobby, 3);
        lobby.meat = 4990;
        s_building_info g3 = building(3, PlayerState::kGoldStorage, 1);
        g3.gold = 300;
        s_building_info g5 = building(5, PlayerState::kGoldStorage, 1);
        g5.gold = 0;
        s_building_info g7 = building(7, PlayerState::kGoldStorage, 2);
        g7.gold = 500;
        s_building_info w4 = building(4, PlayerState::kWoodStorage, 1);
        w4.wood = 990;
        s_building_info mine = building(8, PlayerState::kGoldMine, 3);
        mine.harvestTime = localNow;
        s_building_info camp = building(9, PlayerState::kLoggingCamp, 1);
        camp.harvestTime = localNow;
        deliver({buildingList({lobby, g3, w4, g5, g7, mine, camp})});
        // Delivering the list may announce totals of its own. Clearing the log lets the tests
        // count events from zero.
        events.clear();
    }
};

TEST_F(ResourceMgrTest, ExchangePricesFollowTheShortfall) {
    struct Case {
        int32_t type, need;
        bool ok;
        int32_t shortfall, price;
    };
    // Gold 800 of 4000, wood 990 of 1000, meat 4990 of 5000.
    const Case cases[] = {
        {0, 801, true, 1, 1},       // a price is never below 1
        {0, 3800, true, 3000, 24},  // (int)(3000^0.75 * 12 / 200)
        {0, 4001, false, 0, 0},     // more than the storages hold
        {1, 1000, true, 10, 1},    {1, 1001, false, 0, 0},
        {2, 4991, true, 1, 1},   // a meat shortfall of 1 costs 1
        {2, 5000, true, 10, 1},  // (int)(10^0.85 / 5)
        {2, 5001, false, 0, 0},    {3, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Both outputs start at 0 for each case, so the zeros expected of a refused call hold
        // whether it clears them or leaves them alone.
        int32_t shortfall = 0, price = 0;
        EXPECT_EQ(resources->exchangeCost(c.type, c.need, shortfall, price), c.ok)
            << c.type << " " << c.need;
        EXPECT_EQ(shortfall, c.shortfall) << c.type << " " << c.need;
        EXPECT_EQ(price, c.price) << c.type << " " << c.need;
    }
    // The three needs above a cap each give a notice naming the storage that is too small. The
    // refusal for type 3 gives none.
    EXPECT_EQ(events.named("Notice"), (Lines{"Notice build_res_gold_storage_not_enough 0",
                                             "Notice build_res_wood_storage_not_enough 0",
                                             "Notice build_res_lobby_storage_not_enough 0"}));
}

TEST_F(ResourceMgrTest, SpendingVisitsTheStoragesInIdOrderWithOnePairEach) {
    ResourceChanges changes;
    // 350 gold are taken as 300 from storage 3, nothing from the empty 5 and 50 from 7, which
    // leaves 450. The changes list reports the amount taken from each storage, not what remains in
    // it.
    ASSERT_TRUE(resources->spend(0, 350, changes));
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].buildingId, 3u);
    EXPECT_EQ(changes[0].amount, 300u);
    EXPECT_EQ(changes[1].buildingId, 5u);
    EXPECT_EQ(changes[1].amount, 0u) << "an empty storage still gives a pair";
    EXPECT_EQ(changes[2].buildingId, 7u);
    EXPECT_EQ(changes[2].amount, 50u);
    EXPECT_EQ(resources->gold(), 450);
    EXPECT_EQ(state->findBuilding(7)->gold, 450u);

    changes.clear();
    ASSERT_TRUE(resources->spend(0, 0, changes));
    // Events have gathered since the set-up, so the first line belongs to the spending of 350 and
    // the second to the spending of 0.
    EXPECT_EQ(events.named("ResourceChanged"),
              (Lines{"ResourceChanged 0 4000 450", "ResourceChanged 0 4000 450"}))
        << "spending 0 still announces";

    changes.clear();
    // One more than the 990 wood in stock. The refusal happens before any storage is touched, so
    // the changes stay empty and a notice is raised.
    EXPECT_FALSE(resources->spend(1, 991, changes));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(events.named("Notice"), Lines{"Notice lumber_not_enough 0"});

    ASSERT_TRUE(resources->spend(2, 90, changes));
    EXPECT_EQ(resources->meat(), 4900);
    EXPECT_EQ(state->findBuilding(1)->meat, 4900u);

    EXPECT_FALSE(resources->spend(3, 1, changes)) << "no diamonds";
    EXPECT_EQ(events.named("OpenStore").size(), 1u);
}

TEST_F(ResourceMgrTest, ASpendTheStoragesCannotCoverIsRefusedAndAsksForAResync) {
    // The storage is changed without a recompute, so the total still says 800 while the storages
    // hold 300. Spending 500 passes a look at the total but not the storages. Storage 3 must keep
    // its 300: a partial deduction would leave the village worse off than the refusal.
    state->findBuilding(7)->gold = 0;  // the storages now hold less than the total says
    ResourceChanges changes;
    EXPECT_FALSE(resources->spend(0, 500, changes));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(resources->gold(), 800);
    EXPECT_EQ(state->findBuilding(3)->gold, 300u);
    EXPECT_TRUE(state->resyncPending());
}

TEST_F(ResourceMgrTest, StoringFillsStoragesWithRoomAndLosesTheRest) {
    int32_t stored = 0;
    ResourceChanges changes;
    // Storages fill in id order up to their own caps: 700 into 3, 1000 into 5 and the last 800
    // into 7, which then holds 1300 of 2000.
    resources->storeResource(0, 2500, stored, changes);
    EXPECT_EQ(stored, 2500);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].amount, 700u);
    EXPECT_EQ(changes[1].amount, 1000u);
    EXPECT_EQ(changes[2].amount, 800u);
    changes.clear();
    // Only storage 7 has room left, 700 of it, so 300 of the 1000 are lost. The stored output
    // tells the caller how much really went in.
    resources->storeResource(0, 1000, stored, changes);
    EXPECT_EQ(stored, 700);
    EXPECT_EQ(changes.size(), 1u) << "full storages are skipped";
    EXPECT_EQ(resources->gold(), 4000);
    changes.clear();
    resources->storeResource(2, 100, stored, changes);
    EXPECT_EQ(stored, 10);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].buildingId, 1u);
    EXPECT_EQ(resources->meat(), 5000);
}

TEST_F(ResourceMgrTest, ProducersProduceEachFrameAndAnnounceRipeness) {
    // One frame covers the whole jump in time: 120 seconds at 1 a second give 120. The limit for
    // ripeness is strict, so the mine is announced one second later, at 121.
    advance(120);
    frames->step();
    ASSERT_NE(resources->findEntry(8), nullptr);
    EXPECT_FLOAT_EQ(resources->findEntry(8)->amount, 120.0f);
    EXPECT_TRUE(events.named("HarvestState 8").empty()) << "level 3 is ripe after more than 120 s";
    EXPECT_EQ(events.named("HarvestState 9").size(), 1u) << "level 1 after 40 s";
    advance(1);
    frames->step();
    EXPECT_EQ(events.named("HarvestState 8"), Lines{"HarvestState 8 0 0"});

    // By now 2121 seconds have passed, more than either producer can hold, so each amount stops at
    // its building's cap.
    advance(2000);
    frames->step();
    EXPECT_FLOAT_EQ(resources->findEntry(8)->amount, 1500.0f) << "capped";
    EXPECT_FLOAT_EQ(resources->findEntry(9)->amount, 600.0f);
}

TEST_F(ResourceMgrTest, AHarvestStoresWholeUnitsTellsTheServerAndLosesWhatDidNotFit) {
    std::vector<std::pair<std::string, int>> effects;
    // Records the effects instead of playing them. Two are expected from four calls, because
    // neither the harvest of 1.0 nor the one with full storages stores anything.
    resources->setFlyingEffect([&](const char* effect, int particles, int32_t) {
        effects.emplace_back(effect, particles);
        return true;
    });
    const size_t sent = server.requests().size();
    resources->findEntry(8)->amount = 1.0f;
    resources->harvestBuilding(8);
    EXPECT_TRUE(events.named("HarvestState").empty()) << "1.0 or less is nothing to harvest";

    // Whole units alone are stored: 1.5 gives 1 gold. That leaves 4000 - 801 = 3199 of room for
    // the next harvest.
    resources->findEntry(8)->amount = 1.5f;
    resources->harvestBuilding(8);
    EXPECT_EQ(resources->gold(), 801);

    // 3300 made, 3199 room: the mine is emptied all the same.
    resources->findEntry(8)->amount = 3300.0f;
    resources->harvestBuilding(8);
    EXPECT_EQ(resources->gold(), 4000);
    EXPECT_EQ(state->findBuilding(8)->gold, 0u);
    EXPECT_FLOAT_EQ(resources->findEntry(8)->amount, 0.0f);

    // Every storage full: nothing stored, and still the server hears that the mine is empty.
    state->findBuilding(8)->gold = 40;
    resources->findEntry(8)->amount = 90.0f;
    resources->harvestBuilding(8);
    EXPECT_EQ(resources->gold(), 4000);
    EXPECT_EQ(state->findBuilding(8)->gold, 0u);
    EXPECT_FLOAT_EQ(resources->findEntry(8)->amount, 0.0f);

    const std::vector<Bytes> requests = requestsFrom(sent, 3);
    ASSERT_EQ(requests.size(), 3u);
    const auto first = fields(requests[0]);
    EXPECT_EQ(first.first, hashName("NET_SIC_collect_building_resource"));
    EXPECT_EQ(first.second, (std::vector<uint32_t>{8, 3, 1}));
    // The mine's id comes first, followed by pairs of storage and amount stored: 699 + 1000 + 1500
    // = 3199. The 101 units that did not fit are not reported.
    EXPECT_EQ(fields(requests[1]).second, (std::vector<uint32_t>{8, 3, 699, 5, 1000, 7, 1500}));
    EXPECT_EQ(fields(requests[2]), (std::pair<uint32_t, std::vector<uint32_t>>{
                                       hashName("NET_SIC_collect_building_resource"), {8}}))
        << "no storage pair";
    EXPECT_EQ(events.named("FloatingNumber"),
              (Lines{"FloatingNumber 1 0 8 1", "FloatingNumber 3199 0 8 1"}));
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[1], (std::pair<std::string, int>{"eff/eff_coin.ccbi", 43}))
        << "ceil(3199 / 1500 * 20)";

    // The clock has stood still since the set-up, so these ten seconds are the first production
    // after the harvest, and 10 shows that nothing of the lost amount came back.
    advance(10);
    frames->step();
    EXPECT_FLOAT_EQ(resources->findEntry(8)->amount, 10.0f) << "production starts from nothing";
}

TEST_F(ResourceMgrTest, AHarvestThatCannotBeSentAsksForAResync) {
    resources->findEntry(8)->amount = 10.0f;
    resources->harvestBuilding(8);
    // The first harvest goes out over the open session and needs no resync. It also brings gold to
    // 810, so the second one, made with the session closed, ends at 820.
    EXPECT_FALSE(state->resyncPending());
    SimpleNetSession::instance()->close();
    frames->step();
    // Set again after the frame, since the first harvest emptied the mine and the clock has not
    // moved.
    resources->findEntry(8)->amount = 10.0f;
    resources->harvestBuilding(8);
    EXPECT_EQ(resources->gold(), 820) << "the village goes on locally";
    EXPECT_TRUE(state->resyncPending());
}

TEST_F(ResourceMgrTest, TotalsOfHugeServerAmountsStayWithinTheirRange) {
    // The message has its pair count at offset 8 and its pairs of building id and amount from
    // offset 12, eight bytes each, hence 12 + 24 for three pairs.
    NetWriter sync("NET_SIS_syn_build_resource", 12 + 24);
    sync.u32At(8, 3);
    const uint32_t pairs[][2] = {{3, 4000000000u}, {7, 4000000000u}, {1, 4000000000u}};
    for (size_t i = 0; i < 3; ++i) {
        sync.u32At(12 + 8 * i, pairs[i][0]);
        sync.u32At(16 + 8 * i, pairs[i][1]);
    }
    deliver({sync.bytes()});
    // Storages 3 and 7 together hold 8000000000, beyond both signed and unsigned 32 bits. The sum
    // has to be capped, not wrapped, or the total could turn small or negative.
    EXPECT_EQ(resources->gold(), INT32_MAX);
    EXPECT_EQ(resources->meat(), INT32_MAX);
    ResourceChanges changes;
    // Starts at -1 so that a call that never wrote the output could not pass for one that stored
    // something.
    int32_t stored = -1;
    resources->storeResource(0, 10, stored, changes);
    EXPECT_EQ(stored, 10) << "storage 5 has room; the overfull ones take nothing";
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].buildingId, 5u);
    EXPECT_EQ(resources->gold(), INT32_MAX);
}

// While a prize is revealed the counters keep what they showed: a resource sync and a diamond
// count from the server change the totals but tell nothing until the hold ends, which tells every
// total once; ending it again tells nothing more.
TEST_F(ResourceMgrTest, HeldAnnouncementsTellTheTotalsWhenTheHoldEnds) {
    resources->holdAnnouncements(true);
    NetWriter sync("NET_SIS_syn_build_resource", 12 + 8);
    sync.u32At(8, 1);
    sync.u32At(12, 3);
    sync.u32At(16, 800);
    NetWriter diamonds("NET_SIS_syn_diamond", 12);
    diamonds.i32At(8, 77);
    deliver({sync.bytes(), diamonds.bytes()});
    // Storage 3 rises from 300 to 800, with 0 in storage 5 and 500 in storage 7. The totals are
    // current during the hold; only the telling is put off.
    EXPECT_EQ(resources->gold(), 1300);
    EXPECT_EQ(state->record().diamonds(), 77);
    EXPECT_EQ(events.named("ResourceChanged"), Lines{});

    resources->holdAnnouncements(false);
    // Builds the line the event log is expected to hold, in the order type, cap, total. Diamonds
    // have no storage and are announced with a cap of -1.
    const auto told = [](int type, int32_t cap, int32_t total) {
        return "ResourceChanged " + std::to_string(type) + " " + std::to_string(cap) + " " +
               std::to_string(total);
    };
    EXPECT_EQ(events.named("ResourceChanged"),
              (Lines{told(0, resources->goldCap(), 1300),
                     told(1, resources->woodCap(), resources->wood()),
                     told(2, resources->meatCap(), resources->meat()), told(3, -1, 77)}));
    events.clear();
    resources->holdAnnouncements(false);
    EXPECT_EQ(events.named("ResourceChanged"), Lines{});
}

class MeatHarvestTest : public ResourceMgrTest {
protected:
    void SetUp() override {
        ResourceMgrTest::SetUp();
        std::vector<s_building_info> all;
        // The list is delivered again with the workshop added to what the village already holds.
        // Its first entry is the lobby.
        for (const auto& b : state->buildings()) all.push_back(b.second);
        all.push_back(workshop(2, 1, 2));
        state->findBuilding(1)->meat = 0;
        // The copies were taken before the live lobby was emptied, so the copy needs its own zero.
        // Otherwise delivering the list would bring the 4990 meat back.
        all[0].meat = 0;
        // A boar (0.5 meat a second) with 60 left, hunted by workshop 2 from now.
        deliver({buildingList(all), animalList({animal(1, 1, 60, 2, localNow)})});
        queue->add(PendingWorkQueue::kAnimalJob, 2, localNow);
        events.clear();
    }
};

TEST_F(MeatHarvestTest, CollectingLeavesTheFractionAndTheLastCatchEndsTheHunt) {
    const size_t sent = server.requests().size();
    EXPECT_FALSE(resources->harvestMeat(1)) << "nothing made yet";
    // 101 seconds at 0.5 a second make 50.5 meat. Collecting takes 50, keeps the half in the entry
    // and lowers what the boar has left from 60 to 10.
    advance(101);
    frames->step();
    EXPECT_FLOAT_EQ(resources->findEntry(50001)->amount, 50.5f);
    ASSERT_TRUE(resources->harvestMeat(1));
    EXPECT_FLOAT_EQ(resources->findEntry(50001)->amount, 0.5f);
    EXPECT_EQ(state->findAnimal(1)->capacity, 10u);
    EXPECT_EQ(resources->meat(), 50);

    // Another 300 seconds would make 150 more, but the boar has 10 left. Taking those empties it,
    // which frees the worker on both the animal and the workshop and removes the queued job.
    advance(300);
    frames->step();
    EXPECT_FLOAT_EQ(resources->findEntry(50001)->amount, 10.0f) << "at most its capacity";
    ASSERT_TRUE(resources->harvestMeat(1));
    const tagAnimal* boar = state->findAnimal(1);
    EXPECT_EQ(boar->empty, 1);
    EXPECT_EQ(boar->worker, -1);
    EXPECT_EQ(state->findBuilding(2)->worker, -1);
    EXPECT_TRUE(queue->jobs().empty());
    EXPECT_EQ(events.named("WorkerReleased"), Lines{"WorkerReleased 1"});
    EXPECT_EQ(events.named("BuildingBusy"), Lines{"BuildingBusy 1 0"});

    const std::vector<Bytes> requests = requestsFrom(sent, 2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].size(), 18u);
    EXPECT_EQ(fields(requests[0]).first, hashName("NET_SIC_collect_meat"));
    // The animal id is 16 bits wide at offset 12, which puts the amount at offset 14, so the
    // values are read by offset and not as a row of 32-bit fields.
    NetReader r(requests[0].data(), requests[0].size());
    int16_t animal = 0;
    uint32_t lobby = 0, taken = 0;
    r.u32At(8, lobby);
    r.i16At(12, animal);
    r.u32At(14, taken);
    EXPECT_EQ(lobby, 1u);
    EXPECT_EQ(animal, 1);
    EXPECT_EQ(taken, 50u);
    EXPECT_EQ(requests[1].size(), 26u);
    // The catch that empties the animal is reported by a message of its own instead of another
    // meat collection, with the amount again at offset 14.
    EXPECT_EQ(fields(requests[1]).first, hashName("NET_SIC_catch_animal_end"));
    NetReader(requests[1].data(), requests[1].size()).u32At(14, taken);
    EXPECT_EQ(taken, 10u);
}

TEST_F(MeatHarvestTest, AResourceSyncBeforeTheBuildingListWaitsForIt) {
    NetWriter sync("NET_SIS_syn_build_resource", 12 + 16);
    sync.u32At(8, 2);
    sync.u32At(12, 3);
    sync.u32At(16, 77);
    sync.u32At(20, 1);
    sync.u32At(24, 123);
    // Claims two pairs but has room for one. It arrives after the good message, so if it were
    // accepted in its place, the 77 and 123 expected below would never appear.
    NetWriter tooMany("NET_SIS_syn_build_resource", 12 + 8);
    tooMany.u32At(8, 2);
    // Puts the resources back to waiting for a building list, while the buildings in the state
    // stay and can be read to show that nothing was applied early.
    resources->reset();
    deliver({sync.bytes(), tooMany.bytes()});
    EXPECT_EQ(state->findBuilding(3)->gold, 300u) << "not applied before the list";

    std::vector<s_building_info> all;
    for (const auto& b : state->buildings()) all.push_back(b.second);
    // The list still carries 300 gold for storage 3. Finding 77 afterwards shows that the waiting
    // sync is applied after the list and overrides it: 77 + 0 + 500 = 577 in total.
    deliver({buildingList(all)});
    EXPECT_EQ(state->findBuilding(3)->gold, 77u);
    EXPECT_EQ(resources->meat(), 123);
    EXPECT_EQ(resources->gold(), 577);
}

}  // namespace
