#include "game/ui/StoreRewardBtn.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/nodes/CCLabelBMFont.h"
#include "game/data/StoreRequests.h"
#include "game/data/TreasureManager.h"
#include "game/foundation/NetWriter.h"
#include "tests/game/ui/StoreCardsTest.h"

namespace {

// The daily cells of the recharge page at the game server.
class DailyCells : public StoreCardsAtTheServer {
protected:
    void TearDown() override {
        TreasureManager::instance()->reset();
        StoreCardsAtTheServer::TearDown();
    }
    // The tables with the chain's last goods 10022 on page 0, after which the month card's
    // purchase is offered.
    void withPurchaseSlot() {
        std::string client = kCardsShopDataClient, server = kCardsShopData;
        client.insert(client.find("</ShopDataClient>"),
                      R"(<row id="10022" shop_class="1" btn_type="0" name="end"/>)");
        server.insert(server.find("</ShopData>"),
                      R"(<row id="10022" type="8" type_ex="2" param2="1"/>)");
        resources.write("config/ShopDataClient.xml", client);
        resources.write("config/table/ShopData.xml", server);
        StoreData::instance()->load();
    }
    StoreRewardBtn* cell(int kind) {
        StoreLayer* store = open(0);
        return store ? store->rewardCellOf(kind) : nullptr;
    }

    Posted<NoticeTextEvent> notices;
    Posted<StoreRefreshEvent> refreshes;
};

// At lobby 4 the day card is claimed at the server and marked; the month card needs lobby 5;
// a second claim is refused.
TEST_F(DailyCells, TheDayCardIsClaimedOnceAndTheMonthCardWaitsForLobbyFive) {
    setLobby(4);
    state->setMonthCardDays(3);
    StoreRewardBtn* month = cell(StoreRewardBtn::kMonthCard);
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(std::string(month->monthRemainLabel()->getString()), "3");
    month->onClicked();
    ASSERT_EQ(notices.list.size(), 1u);
    EXPECT_EQ(notices.list[0].key, text("lobby_level_limit_month_card"));

    StoreRewardBtn* day = cell(StoreRewardBtn::kDayCard);
    ASSERT_NE(day, nullptr);
    EXPECT_FALSE(day->takenMark()->isVisible());
    day->onClicked();
    ASSERT_TRUE(waitForRequests("NET_SIC_get_day_card", 1));
    EXPECT_EQ(world.server().requestsNamed("NET_SIC_get_day_card")[0].size(),
              StoreRequests::kHeaderBytes);
    EXPECT_EQ(state->dayCardTaken, 1);
    EXPECT_EQ(refreshes.list.size(), 1u);
    EXPECT_EQ(openedStore(), nullptr);

    day = cell(StoreRewardBtn::kDayCard);
    ASSERT_NE(day, nullptr);
    EXPECT_TRUE(day->takenMark()->isVisible());
    EXPECT_TRUE(day->isGray());
    day->onClicked();
    EXPECT_EQ(notices.list.back().key, text("already_get_hortation"));
    EXPECT_EQ(world.server().requestsNamed("NET_SIC_get_day_card").size(), 1u);
}

// A month claim brings a golden chest and takes a day; the last day leaves none and the card
// used up, and the purchase cell does not come back.
TEST_F(DailyCells, TheMonthCardsLastClaimUsesItUp) {
    setLobby(5);
    withPurchaseSlot();
    state->setMonthCardDays(1);
    StoreRewardBtn* month = cell(StoreRewardBtn::kMonthCard);
    ASSERT_NE(month, nullptr);
    month->onClicked();
    ASSERT_TRUE(waitForRequests("NET_SIC_get_month_card", 1));
    EXPECT_EQ(state->monthCardDays(), 0);
    EXPECT_EQ(state->monthCardUsedUp, 1);
    EXPECT_EQ(state->monthCardTaken, 1);
    EXPECT_EQ(TreasureManager::instance()->chests().size(), 1u);
    EXPECT_EQ(openedStore(), nullptr);
    StoreLayer* store = open(0);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->rewardCellOf(StoreRewardBtn::kMonthCardPurchase), nullptr);
}

// The purchase cell shows the diamonds and money price of goods 12001, greys from the purchase
// until the server delivers one and buys once through the platform meanwhile; nothing is
// credited here.
TEST_F(DailyCells, TheMonthCardIsBoughtOnceThroughThePlatform) {
    setLobby(5);
    withPurchaseSlot();
    StoreRewardBtn* buy = cell(StoreRewardBtn::kMonthCardPurchase);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(std::string(buy->diamondLabel()->getString()), "300");
    EXPECT_EQ(std::string(buy->priceLabel()->getString()), "25");
    const int32_t diamonds = state->record().diamonds();
    buy->onClicked();
    EXPECT_TRUE(AccountPlatform::instance()->purchasePending());
    EXPECT_EQ(AccountPlatform::instance()->productId(), StoreRewardBtn::kMonthCardGoods);
    EXPECT_EQ(openedStore(), nullptr);
    EXPECT_EQ(state->monthCardDays(), 0);
    EXPECT_EQ(state->record().diamonds(), diamonds);

    buy = cell(StoreRewardBtn::kMonthCardPurchase);
    ASSERT_NE(buy, nullptr);
    frames->step();
    EXPECT_TRUE(buy->isGray());
    AccountPlatform::instance()->purchaseFinished();
    frames->step();
    EXPECT_TRUE(buy->isGray()) << "paid, not yet delivered";
    buy->onClicked();
    EXPECT_FALSE(AccountPlatform::instance()->purchasePending()) << "once only";
    EXPECT_EQ(openedStore()->rewardCellOf(StoreRewardBtn::kMonthCardPurchase), buy);

    // A delivery without month-card days (a diamond pack) ends the wait: the cell buys again.
    NetWriter recharge("NET_SIS_recharge", 20);
    recharge.i32At(8, 60);
    ASSERT_TRUE(world.server().sendFrame({recharge.bytes()}));
    // The recharge makes the page again: the cell is a new one.
    ASSERT_TRUE(frames->stepUntil([&] {
        buy = openedStore()->rewardCellOf(StoreRewardBtn::kMonthCardPurchase);
        return buy && !buy->isGray();
    }));
    buy->onClicked();
    EXPECT_TRUE(AccountPlatform::instance()->purchasePending());
}

// Claims that cannot reach the server change nothing.
TEST_F(DailyCells, AnUnsentClaimChangesNothing) {
    setLobby(5);
    state->setMonthCardDays(2);
    SimpleNetSession::instance()->close();
    for (int kind : {StoreRewardBtn::kDayCard, StoreRewardBtn::kMonthCard}) {
        StoreRewardBtn* daily = cell(kind);
        ASSERT_NE(daily, nullptr) << kind;
        daily->onClicked();
    }
    EXPECT_EQ(state->dayCardTaken, 0);
    EXPECT_EQ(state->monthCardTaken, 0);
    EXPECT_EQ(state->monthCardDays(), 2);
    EXPECT_TRUE(TreasureManager::instance()->chests().empty());
    EXPECT_NE(openedStore(), nullptr);
    EXPECT_TRUE(refreshes.list.empty());
}

}  // namespace
