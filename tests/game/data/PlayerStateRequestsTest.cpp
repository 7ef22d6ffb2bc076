/*
 * Drives the player state's requests for upgrades, new buildings, cancels and animals, and checks
 * the bytes sent as well as the village left behind. The village changes at once, without waiting
 * for an answer, so an action refused on the spot must leave gold, workshops and timers as they
 * were. An upgrade takes a free workshop and pays for itself; without a workshop it goes to the
 * work queue, and without the gold it can wait behind the exchange box. The fixture's village
 * holds 800 gold and has two workshops, 11 and 12.
 */
#include <gtest/gtest.h>

#include "engine/core/CCUserDefault.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/SimpleNetSession.h"
#include "tests/game/data/WorkshopVillage.h"
#include "tests/support/WaitUntil.h"

namespace {

using Lines = std::vector<std::string>;
using Fields = std::vector<uint32_t>;
// Marks a request that uses no workshop; it is -1 read as unsigned.
constexpr uint32_t kNone = 0xFFFFFFFFu;

class PlayerStateRequestsTest : public WorkshopVillage {};

TEST_F(PlayerStateRequestsTest, AnUpgradeSendsItsWorkshopAndPairsAndStartsItsTimer) {
    mark();
    ASSERT_TRUE(state->upgrade(20));
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    // Building, workshop, then a pair for the storage that paid: storage 3 gave 300 of its 800
    // gold.
    EXPECT_EQ(fields(requests[0]),
              std::make_pair(idOf("NET_SIC_building_up_level"), Fields{20, 11, 3, 300}));

    const s_building_info& mine = *state->findBuilding(20);
    EXPECT_EQ(mine.upgradeStart, localNow);
    tagDWORDTime resumes;
    tagDWORDTime::addSeconds(resumes, localNow, 120);
    EXPECT_EQ(mine.harvestTime, resumes) << "production resumes when the upgrade is done";
    EXPECT_EQ(mine.worker, 11);
    EXPECT_EQ(state->findBuilding(11)->worker, 20);
    EXPECT_EQ(state->workerFor(20, 1), 11);
    EXPECT_EQ(resources->gold(), 500);
    // The production time, the timer and the queued job must all agree on the same end, 120 s
    // after the start.
    EXPECT_EQ(upgrades->remainingSeconds(20), 120);
    ASSERT_EQ(queue->jobs().size(), 1u);
    EXPECT_EQ(queue->jobs()[0].end, resumes);
    EXPECT_EQ(events.named("TimerAdded"), Lines{"TimerAdded 20 120 0"});
    EXPECT_EQ(events.named("UpgradeStarted"), Lines{"UpgradeStarted 20"});
    EXPECT_EQ(events.named("BuilderCount").size(), 1u);
}

TEST_F(PlayerStateRequestsTest, WithEveryWorkshopBusyAnUpgradeWaitsAndPaysNothing) {
    for (uint32_t id : {11u, 12u}) {
        state->findBuilding(id)->worker = 99;
        state->findBuilding(id)->jobKind = 4;
    }
    mark();
    EXPECT_FALSE(state->upgrade(20));
    EXPECT_TRUE(queue->holdsAction());
    EXPECT_EQ(resources->gold(), 800);
    EXPECT_FALSE(state->findBuilding(20)->upgrading());
    EXPECT_FALSE(upgrades->isUpgrading(20));
    expectNothingSent();
}

TEST_F(PlayerStateRequestsTest, AnUpgradePaidWithMeatIsSentWithoutPairs) {
    mark();
    ASSERT_TRUE(state->upgrade(30));
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].size(), 16u);
    // Only building and workshop follow the header: 8 + 4 + 4 = 16 bytes. The meat that was paid
    // is not itemised.
    EXPECT_EQ(fields(requests[0]).second, (Fields{30, 11}));
    EXPECT_EQ(resources->meat(), 950);
}

TEST_F(PlayerStateRequestsTest, AFailedPaymentFreesTheWorkshop) {
    state->findBuilding(3)->gold = 100;
    resources->recomputeGold();
    // 100 gold cannot pay 300. The refusal must leave no trace of a job on either side, or the
    // workshop would stay taken with no timer to free it.
    EXPECT_FALSE(state->upgrade(20));
    EXPECT_EQ(state->findBuilding(11)->worker, -1);
    EXPECT_EQ(state->findBuilding(11)->jobKind, 0);
    EXPECT_EQ(state->findBuilding(20)->worker, -1);
    EXPECT_TRUE(queue->jobs().empty());
    EXPECT_EQ(events.named("Notice"), Lines{"Notice gold_not_enough 0"});
}

TEST_F(PlayerStateRequestsTest, EachFailedConditionShowsItsNotice) {
    ASSERT_TRUE(state->upgrade(20));
    events.clear();
    struct Case {
        uint32_t id;
        const char* notice;  // null: refused without a notice
    };
    const Case cases[] = {
        {20, nullptr},                         // its upgrade runs
        {3, nullptr},                          // the kind's highest level
        {77, nullptr},                         // no such building
        {21, "Upgrade the lobby first"},       // level 3 asks a lobby of 4
        {50, "Needs a blue god hero"},         // no hero of quality 2 and rank 1
        {40, "Needs player level 5 at 100%"},  // the player is of level 3
    };
    for (const Case& c : cases) {
        events.clear();
        EXPECT_FALSE(state->canUpgrade(c.id)) << c.id;
        EXPECT_EQ(events.named("Notice"),
                  c.notice ? Lines{std::string("Notice ") + c.notice + " 0"} : Lines{})
            << c.id;
    }
    EXPECT_TRUE(state->canUpgrade(30));
}

TEST_F(PlayerStateRequestsTest, ShortResourcesOpenTheExchangeBoxWithTheUpgradeBehindIt) {
    state->findBuilding(3)->gold = 100;
    resources->recomputeGold();
    ExchangeRequest shown;
    ExchangeWaiter::instance()->setBoxOpener([&shown](const ExchangeRequest& r) { shown = r; });
    // Unlike upgrade, which only shows a notice when gold is short, this call opens the box with
    // the lacking 300 - 100 = 200 and keeps the upgrade.
    state->startBuildingUpgrade(20);
    EXPECT_EQ(shown.titleKey, "notice");
    EXPECT_EQ(shown.resourceType, 0);
    EXPECT_EQ(shown.shortfall, 200);
    EXPECT_TRUE(ExchangeWaiter::instance()->holdsAction());
    EXPECT_FALSE(state->findBuilding(20)->upgrading());

    // The test itself puts in the gold an exchange would bring, before the result is posted,
    // because the kept upgrade pays as soon as the event arrives.
    state->findBuilding(3)->gold = 300;
    resources->recomputeGold();
    GameEventBus::instance()->post(ExchangeResultEvent(1));
    EXPECT_TRUE(state->findBuilding(20)->upgrading()) << "the kept upgrade ran";
    // The opener writes to a local variable, and the waiter outlives the test.
    ExchangeWaiter::instance()->setBoxOpener(nullptr);
}

TEST_F(PlayerStateRequestsTest, WorkshopsCostMoreWithEachOneBought) {
    struct Case {
        uint32_t bought;
        int32_t goods;
        uint32_t price;
        const char* event;
    };
    const Case cases[] = {
        {0, 9001, 2000, "WorkshopBought"},      {1, 9001, 4888, "WorkshopBought"},
        {2, 9001, 100000000, "WorkshopBought"}, {7, 9001, 100000000, "WorkshopBought"},
        {1, 9002, 0, "ShopIdChanged"},  // the free workshop of the store
    };
    int32_t id = 60;
    for (const Case& c : cases) {
        state->findBuilding(3)->gold = 200000000;
        resources->recomputeGold();
        // The price goes by this counter: 2,000 for the first workshop, 4,888 for the second and
        // 100,000,000 for the third; 7 already bought gives that last price as well.
        state->record().setU32At(PlayerRecord::kWorkshopsBought, c.bought);
        events.clear();
        mark();
        const int32_t before = resources->gold();
        ASSERT_TRUE(state->createBuilding(id, c.goods, PlayerState::kWorkshop, 500, 3)) << c.bought;
        EXPECT_EQ(static_cast<uint32_t>(before - resources->gold()), c.price) << c.bought;
        EXPECT_EQ(events.named(c.event).size(), 1u) << c.bought;
        const std::vector<Bytes> requests = sent(1);
        ASSERT_EQ(requests.size(), 1u);
        // 8 bytes of header, four 4-byte numbers, a 2-byte variant and one pair: 8 + 16 + 2 + 8 =
        // 34.
        EXPECT_EQ(requests[0].size(), 34u);
        EXPECT_EQ(fields(requests[0]).second[0], kNone) << "no workshop builds a workshop";
        EXPECT_EQ(state->findBuilding(static_cast<uint32_t>(id))->variant, 0)
            << "variants are for ornaments";
        ++id;
    }
}

TEST_F(PlayerStateRequestsTest, ARefusedWorkshopPaymentCountsNoPurchase) {
    // The first workshop costs 2,000 and the village has 800. The counter sets the next price, so
    // counting a refused purchase would make the next one dearer.
    EXPECT_FALSE(state->createBuilding(60, 9001, PlayerState::kWorkshop, 500, 0));
    EXPECT_EQ(state->record().u32At(PlayerRecord::kWorkshopsBought), 0u);
    EXPECT_EQ(state->findBuilding(60), nullptr);
    EXPECT_TRUE(events.named("WorkshopBought").empty());
}

TEST_F(PlayerStateRequestsTest, CreatingSendsAZeroedPairWhenNoStorageChanged) {
    mark();
    ASSERT_TRUE(state->createBuilding(70, 9101, 100, 1234, 5));  // an ornament for 30 diamonds
    ASSERT_TRUE(state->createBuilding(71, 0, PlayerState::kGoldMine, 700, 9));
    const std::vector<Bytes> requests = sent(2);
    ASSERT_EQ(requests.size(), 2u);
    ASSERT_EQ(requests[0].size(), 34u);
    NetReader ornament(requests[0].data(), requests[0].size());
    // The pair starts as 1 so that the zeros checked below must come from the message.
    uint32_t workshop = 0, id = 0, cell = 0, goods = 0, pairId = 1, pairAmount = 1;
    int16_t variant = 0;
    ornament.u32At(8, workshop);
    ornament.u32At(12, id);
    ornament.u32At(16, cell);
    ornament.u32At(20, goods);
    ornament.i16At(24, variant);
    ornament.u32At(26, pairId);
    ornament.u32At(30, pairAmount);
    // Diamonds leave the storages as they were, but the message has a fixed length, so the pair is
    // sent as zeros; no workshop is used either.
    EXPECT_EQ((Fields{workshop, id, cell, goods, pairId, pairAmount}),
              (Fields{kNone, 70, 1234, 9101, 0, 0}));
    EXPECT_EQ(variant, 5);
    EXPECT_EQ(state->record().diamonds(), 70);

    NetReader mine(requests[1].data(), requests[1].size());
    mine.u32At(8, workshop);
    mine.i16At(24, variant);
    mine.u32At(26, pairId);
    mine.u32At(30, pairAmount);
    // The mine takes workshop 11 and 100 gold from storage 3; its variant 9 was dropped because it
    // is no ornament.
    EXPECT_EQ((Fields{workshop, pairId, pairAmount}), (Fields{11, 3, 100}));
    EXPECT_EQ(variant, 0);
    const s_building_info& built = *state->findBuilding(71);
    EXPECT_EQ(built.level, 0);
    EXPECT_EQ(built.worker, 11);
    EXPECT_EQ(built.jobKind, 1);
    EXPECT_EQ(upgrades->remainingSeconds(71), 60);
    EXPECT_EQ(events.named("Created"), (Lines{"Created 100 0 1234 70 5", "Created 2 0 700 71 0"}));
}

TEST_F(PlayerStateRequestsTest, ACancelledUpgradeSendsItsRefundOrAZeroedPair) {
    ASSERT_TRUE(state->upgrade(20));
    mark();
    // Changes the village only: the two requests counted below come from the sendCancel calls.
    state->cancelUpgradeLocal(*state->findBuilding(20));
    EXPECT_FALSE(upgrades->isUpgrading(20));
    EXPECT_FALSE(state->findBuilding(20)->upgrading());
    EXPECT_EQ(events.named("TimerRemoved"), Lines{"TimerRemoved 20"});
    state->sendCancel(20, {});
    // Given pairs go out as they are, even one with amount 0; an empty list is replaced by the
    // zero pair.
    state->sendCancel(20, {{3, 150}, {5, 0}});
    const std::vector<Bytes> requests = sent(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(fields(requests[0]),
              std::make_pair(idOf("NET_SIC_building_up_level_cancel"), Fields{20, 0, 0}));
    EXPECT_EQ(fields(requests[1]).second, (Fields{20, 3, 150, 5, 0}));
}

TEST_F(PlayerStateRequestsTest, AnimalsReviveTheFirstCaughtOneOrTakeTheSmallestFreeId) {
    // A caught animal stays in the list as empty and keeps its id, which makes animal 2 the one to
    // revive.
    tagAnimal caught = animal(2, 1, 0, -1, tagDWORDTime());
    caught.empty = 1;
    deliver({animalList(
        {animal(1, 2, 100, -1, tagDWORDTime()), caught, animal(4, 1, 50, -1, tagDWORDTime())})});
    mark();
    int32_t id = 0;
    // The two numbers are the lowest and highest kind; equal bounds leave nothing to chance.
    ASSERT_EQ(state->createAnimal(1, 1, id), 1);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(state->findAnimal(2)->empty, 0);
    EXPECT_EQ(state->findAnimal(2)->capacity, 200u) << "the kind's max_reserve";
    ASSERT_EQ(state->createAnimal(2, 2, id), 1);
    EXPECT_EQ(id, 3) << "ids 1, 2 and 4 are taken";
    ASSERT_EQ(state->createAnimal(1, 1, id), 1);
    EXPECT_EQ(id, 5);
    EXPECT_EQ(state->createAnimal(2, 1, id), 0) << "bounds the wrong way round";
    EXPECT_EQ(state->record().timeAt(PlayerRecord::kLastAnimalTime), localNow);

    const std::vector<Bytes> requests = sent(3);
    ASSERT_EQ(requests.size(), 3u);
    // Id in the low half, kind in the high half: animal 3 of kind 2 reads as 3 + 131,072.
    const std::pair<const char*, uint32_t> expected[] = {
        {"NET_SIC_animal_revive", 2u | (1u << 16)},
        {"NET_SIC_create_animal", 3u | (2u << 16)},
        {"NET_SIC_create_animal", 5u | (1u << 16)},
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(requests[i].size(), 12u);
        EXPECT_EQ(fields(requests[i]),
                  std::make_pair(idOf(expected[i].first), Fields{expected[i].second}));
    }
}

TEST_F(PlayerStateRequestsTest, ARequestTheSessionCannotSendAsksForAResync) {
    server.dropClient();
    // The drop reaches the client some time later, so the test waits for it before it asks for the
    // upgrade.
    ASSERT_TRUE(waitUntil([] { return !SimpleNetSession::instance()->client().isConnected(); }));
    frames->step();
    EXPECT_TRUE(state->upgrade(20)) << "the village changes at once";
    EXPECT_TRUE(state->resyncPending()) << "and the next synchronisation brings the server's view";
}

}  // namespace
