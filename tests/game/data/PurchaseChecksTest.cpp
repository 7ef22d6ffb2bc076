/*
 * Drives building and hero purchases through the game state and checks three outcomes: a quiet
 * refusal, a request to the server, or a wait behind the exchange box. Both fixtures sit on one
 * template that replaces the real box with a recorder, so a test reads what would have been shown
 * from box and boxes. A test usually sets its resources, calls mark(), acts, and then examines the
 * requests sent since. For a shortfall the test plays the exchange itself: it raises the resource
 * first and then posts the result event, which lets the waiting purchase continue.
 */
#include <gtest/gtest.h>

#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetReader.h"
#include "tests/game/data/HeroVillage.h"
#include "tests/game/data/WorkshopVillage.h"
#include "tests/support/Traps.h"
#include "tests/support/WaitUntil.h"

namespace {

using Fields = std::vector<uint32_t>;
constexpr uint32_t kPurchaseChecksNone = 0xFFFFFFFFu;

// The exchange box records what it was asked to show.
template <class Village>
class Purchases : public Village {
protected:
    void SetUp() override {
        Village::SetUp();
        // The village is set up first, then the opener replaces whatever would show the box. It
        // keeps the latest request and counts the openings, so boxes == 0 proves that no box was
        // asked for.
        ExchangeWaiter::instance()->setBoxOpener([this](const ExchangeRequest& r) {
            box = r;
            ++boxes;
        });
    }
    void TearDown() override {
        // The waiter is a singleton and the opener captures this fixture, so it has to be removed
        // before the fixture is destroyed. Otherwise a later shortfall would write into a dead
        // object.
        ExchangeWaiter::instance()->setBoxOpener(nullptr);
        Village::TearDown();
    }
    // Purchases look at the cached total, so writing the storage alone would go unnoticed until
    // the recompute. setMeat does the same with the lobby, which holds the meat.
    void setGold(uint32_t gold) {
        this->state->findBuilding(3)->gold = gold;
        this->resources->recomputeGold();
    }
    void setMeat(uint32_t meat) {
        this->state->findBuilding(1)->meat = meat;
        this->resources->recomputeMeat();
    }

    ExchangeRequest box;
    int boxes = 0;
};

// The workshop village with its lobby at level 2, which allows two gold mines and three
// workshops; 800 gold of 2000, 100 diamonds.
class BuildingPurchaseTest : public Purchases<WorkshopVillage> {
protected:
    void SetUp() override {
        Purchases::SetUp();
        setLobbyLevel(2);
    }
    void setLobbyLevel(int16_t level) { state->findBuilding(1)->level = level; }
};

TEST_F(BuildingPurchaseTest, WhatCannotBeBoughtSendsNothingAndOpensNoBox) {
    struct Case {
        const char* why;
        int32_t goods;
        int32_t kind;
        int16_t lobbyLevel;  // 0: the lobby is gone
        uint32_t workshopsBought;
    };
    // The cases share one village and run in order. The one without a lobby must stay last,
    // because setLobbyLevel dereferences building 1 and would crash once it is erased.
    const Case cases[] = {
        {"a third workshop costs more than any storage holds", 9001, 11, 2, 2},
        {"two gold mines are the lobby's limit", 9001, PlayerState::kGoldMine, 2, 0},
        {"the lobby's level has no limit row", 9001, 11, 3, 0},
        {"the ornament asks a lobby of level 4", 9102, 100, 3, 0},
        {"the kind has no row", 9001, 77, 2, 0},
        {"without a lobby nothing may be built", 9001, 11, 0, 0},
    };
    mark();
    for (const Case& c : cases) {
        if (c.lobbyLevel == 0)
            state->buildings().erase(1);
        else
            setLobbyLevel(c.lobbyLevel);
        state->record().setU32At(PlayerRecord::kWorkshopsBought, c.workshopsBought);
        state->createBuilding(c.goods, c.kind, 500, 0);
        // With 800 gold, a workshop that passed the other checks would open the box for its
        // shortfall. No box and no held action therefore show that the refusal comes before any
        // offer to exchange.
        EXPECT_EQ(boxes, 0) << c.why;
        EXPECT_FALSE(ExchangeWaiter::instance()->holdsAction()) << c.why;
        EXPECT_EQ(state->findBuilding(2), nullptr) << c.why;
    }
    expectNothingSent();
}

TEST_F(BuildingPurchaseTest, AnAffordableBuildingIsCreatedUnderTheNextFreeId) {
    setGold(2000);
    mark();
    state->createBuilding(9001, PlayerState::kWorkshop, 500, 0);
    // At lobby level 2 this call is refused, and the same call succeeds at level 4. Three calls
    // thus give two requests, and the refused one takes neither an id nor diamonds: the balance
    // falls from 100 to 70 for one ornament.
    state->createBuilding(9102, 100, 600, 3);  // an ornament needs no limit row, only its lobby
    setLobbyLevel(4);
    state->createBuilding(9102, 100, 600, 3);
    const std::vector<Bytes> requests = sent(2);
    ASSERT_EQ(requests.size(), 2u);
    const auto workshop = fields(requests[0]);
    EXPECT_EQ(workshop.first, idOf("NET_SIC_create_building"));
    // The new building's id is the second field. Id 2 is the gap left in the village, so ids are
    // filled from the lowest free one, and the ornament then gets 5.
    EXPECT_EQ(Fields(workshop.second.begin(), workshop.second.begin() + 4),
              (Fields{kPurchaseChecksNone, 2, 500, 9001}));
    EXPECT_EQ(fields(requests[1]).second[1], 5u) << "ids 1 to 4 are taken now";
    EXPECT_EQ(state->findBuilding(5)->variant, 3) << "the chosen appearance";
    EXPECT_EQ(state->record().diamonds(), 70);
    EXPECT_EQ(boxes, 0);
}

TEST_F(BuildingPurchaseTest, AShortfallWaitsBehindTheExchangeBoxAndBuildsWhenBought) {
    mark();
    state->createBuilding(9001, PlayerState::kWorkshop, 500, 0);
    EXPECT_EQ(box.titleKey, "notice");
    EXPECT_EQ(box.resourceType, 0);
    // The workshop costs 2000 and the village holds 800, so 1200 are missing. The price is
    // compared with exchangePrice for the same type and amount.
    EXPECT_EQ(box.shortfall, 1200);
    EXPECT_EQ(box.price, exchangePrice(0, 1200));
    EXPECT_EQ(state->findBuilding(2), nullptr) << "nothing is built before the exchange";

    // Posting the event adds no gold by itself, so the test supplies what the exchange would have
    // brought. The result 1 resumes the held purchase, which then sends a single request.
    setGold(2000);
    GameEventBus::instance()->post(ExchangeResultEvent(1));
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(fields(requests[0]).second[1], 2u) << "the id chosen before the exchange";
    ASSERT_NE(state->findBuilding(2), nullptr);
    EXPECT_EQ(state->findBuilding(2)->kind, PlayerState::kWorkshop);
}

// Goods that carry a price of their own still build at the building's price: the box asks for
// what the purchase then takes.
TEST_F(BuildingPurchaseTest, TheShortfallIsThatOfThePriceThePurchaseTakes) {
    setGold(20);
    state->createBuilding(10006, PlayerState::kWorkshop, 500, 0);
    EXPECT_EQ(box.resourceType, ResourceMgr::kGold);
    EXPECT_EQ(box.shortfall, 1980) << "the workshop's 2000, not the goods row's 50";
    setGold(2000);
    GameEventBus::instance()->post(ExchangeResultEvent(1));
    ASSERT_NE(state->findBuilding(2), nullptr);
    EXPECT_EQ(resources->gold(), 0);
}

TEST_F(BuildingPurchaseTest, GoodsTheStoreDoesNotHoldAreAProgrammingError) {
    // Unknown goods trap, whereas a known goods id with a kind that has no row is refused quietly,
    // as the table of refusals above shows.
    EXPECT_TRAPS(state->createBuilding(4242, PlayerState::kWorkshop, 500, 0));
}

TEST_F(BuildingPurchaseTest, OnlyAnOrnamentWhoseUpgradeIsOverIsErased) {
    setLobbyLevel(4);
    state->createBuilding(9102, 100, 600, 3);
    ASSERT_NE(state->findBuilding(2), nullptr);
    EXPECT_FALSE(state->eraseOrnamentRecord(2)) << "its timer still runs";
    // A default-constructed start time ends the running upgrade without moving the clock, so the
    // same ornament that was just refused can be erased below.
    state->findBuilding(2)->upgradeStart = tagDWORDTime();
    EXPECT_FALSE(state->eraseOrnamentRecord(20)) << "a gold mine";
    EXPECT_FALSE(state->eraseOrnamentRecord(99)) << "no such building";
    EXPECT_TRUE(state->eraseOrnamentRecord(2));
    EXPECT_EQ(state->findBuilding(2), nullptr);
    EXPECT_NE(state->findBuilding(20), nullptr);
}

TEST_F(BuildingPurchaseTest, AWallRunIsSentOnceUnlessItsFirstTwoPiecesKeptTheirCells) {
    state->buildings().insert({31, building(31, 8, 1)});
    mark();
    // Pieces 30 and 31 are given the cells they already have, so the whole call is refused,
    // although the mine in third place would move. The next call shifts both walls by one cell and
    // everything is stored and sent together.
    EXPECT_FALSE(state->moveBuildings({{30, 300}, {31, 310}, {20, 4000}}));
    EXPECT_EQ(state->findBuilding(20)->cell, 200u) << "nothing stored either";
    EXPECT_TRUE(state->moveBuildings({{30, 301}, {31, 311}, {20, 4001}}));
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    // Eight bytes of header and three pairs of id and cell, four bytes each: 8 + 3 * 8 = 32.
    EXPECT_EQ(requests[0].size(), 32u);
    EXPECT_EQ(fields(requests[0]), std::make_pair(idOf("NET_SIC_building_change_pos_ex"),
                                                  Fields{30, 301, 31, 311, 20, 4001}));
    EXPECT_EQ(state->findBuilding(31)->cell, 311u);
    EXPECT_EQ(state->findBuilding(20)->cell, 4001u);
    // The check reads the first two pieces, so a list with a single piece is a caller's error and
    // traps instead of returning false.
    EXPECT_TRAPS(state->moveBuildings({{30, 302}}));
}

TEST_F(BuildingPurchaseTest, AMoveTheSessionCannotSendAsksForAResync) {
    server.dropClient();
    // The session notices the lost connection with a delay. Moving the building before that could
    // still count as sent, and no resync would be requested.
    ASSERT_TRUE(waitUntil([] { return !SimpleNetSession::instance()->client().isConnected(); }));
    frames->step();
    state->moveBuilding(20, 4000);
    EXPECT_EQ(state->findBuilding(20)->cell, 4000u) << "the village keeps the move";
    EXPECT_TRUE(state->resyncPending()) << "and the next synchronisation tells the server";
}

// Heroes 101 to 103 in the hero shop; 1000 meat of 5000.
class HeroPurchaseTest : public Purchases<HeroVillage> {};

TEST_F(HeroPurchaseTest, AHeroPaidInSoulsIsBoughtWithoutAMeatCheck) {
    // With no meat at all, a meat check would open the box. The ten items added next pay for the
    // hero instead.
    setMeat(0);
    items->addItem(6102, 10);
    mark();
    heroes->buyHero(20102, 102, 0);
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(fields(requests[0]).first, idOf("NET_SIC_buy_hero"));
    EXPECT_NE(heroes->findHero(102), nullptr);
    EXPECT_EQ(boxes, 0);
}

TEST_F(HeroPurchaseTest, AHeroShortOfMeatWaitsForTheExchange) {
    setMeat(100);
    mark();
    heroes->buyHero(20101, 101, 0);
    EXPECT_EQ(box.titleKey, "notice");
    EXPECT_EQ(box.resourceType, 2);
    // The hero costs 300 meat and 100 are there. After the exchange the test sets exactly 300, so
    // the total of 0 at the end shows that the full price was taken once.
    EXPECT_EQ(box.shortfall, 200);
    EXPECT_EQ(heroes->findHero(101), nullptr);
    setMeat(300);
    GameEventBus::instance()->post(ExchangeResultEvent(1));
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(fields(requests[0]).first, idOf("NET_SIC_buy_hero"));
    EXPECT_NE(heroes->findHero(101), nullptr);
    EXPECT_EQ(resources->meat(), 0);
}

TEST_F(HeroPurchaseTest, ShopGoodsOfAHeroTheShopDoesNotOfferBuyNothing) {
    mark();
    heroes->buyHero(30002, 103, 0);  // hero 103 needs a score of 1000
    // The refusal is silent: no hero, no box and no request, unlike a hero id outside the shop,
    // which traps in the last test.
    EXPECT_EQ(heroes->findHero(103), nullptr);
    EXPECT_EQ(boxes, 0);
    expectNothingSent();
}

TEST_F(HeroPurchaseTest, AShopChangeCostsNoMeat) {
    setMeat(0);
    mark();
    // These goods go through the same buyHero call but send a shop change instead of a purchase,
    // and it goes out even with no meat in the village.
    heroes->buyHero(30001, 103, 0);
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(fields(requests[0]).first, idOf("NET_SIC_shop_change"));
}

TEST_F(HeroPurchaseTest, AHeroTheHeroShopDoesNotSellIsAProgrammingError) {
    // The goods id is valid here, as the meat test buys hero 101 with it; it is hero 104, outside
    // the shop's 101 to 103, that traps.
    EXPECT_TRAPS(heroes->buyHero(20101, 104, 0));
}

}  // namespace
