#include "game/ui/PromotionGoodsButton.h"

#include <string>

#include <gtest/gtest.h>

#include "game/data/ItemManager.h"
#include "game/data/StoreRequests.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetWriter.h"
#include "tests/game/ui/StoreCardsTest.h"

namespace {

class PromotionGoods : public StoreCardsAtTheServer {
protected:
    static std::string need(PromotionGoodsButton* card) {
        return card->needLobbyLabel()->getString();
    }

    Posted<NoticeTextEvent> notices;
};

// Below lobby 4 a pack names the limit, hides its stars and answers a press with it; the
// channel's packs only are listed, a pack whose item has no row gives no card.
TEST_F(PromotionGoods, APackBelowLobbyFourShowsAndAnswersItsLimit) {
    StoreLayer* store = open(4);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(goodsShown(store), std::vector<int32_t>{12009});
    auto* pack = card<PromotionGoodsButton>(store, 12009);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(need(pack), text("prom_limit"));
    EXPECT_FALSE(pack->starRoot()->isVisible());
    EXPECT_EQ(std::string(pack->countLabel()->getString()), "x 3");
    press(pack);
    ASSERT_EQ(notices.list.size(), 1u);
    EXPECT_EQ(notices.list[0].key, text("prom_limit"));
    EXPECT_FALSE(AccountPlatform::instance()->purchasePending());
}

// From lobby 4 a press buys the pack once through the platform, every pack greys until the
// server delivers it, and the delivery rebuilds the page without it; on channel 1 the price
// is in its own coin.
TEST_F(PromotionGoods, APackIsBoughtOnceAndLeavesThePageWhenDelivered) {
    setLobby(4);
    StoreLayer* store = open(4);
    ASSERT_NE(store, nullptr);
    auto* pack = card<PromotionGoodsButton>(store, 12009);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(need(pack), text("prom_limit_buy"));
    EXPECT_TRUE(pack->starRoot()->isVisible());
    press(pack);
    EXPECT_TRUE(AccountPlatform::instance()->purchasePending());
    EXPECT_EQ(AccountPlatform::instance()->productId(), 12009);
    frames->step();
    EXPECT_TRUE(pack->isGray());
    EXPECT_EQ(openedStore(), store);

    NetWriter delivered("NET_SIS_rmb_buy_shop", 12);
    delivered.u32At(8, 12009);
    ASSERT_TRUE(world.server().sendFrame({delivered.bytes()}));
    ASSERT_TRUE(frames->stepUntil([&] { return store->cardOf(12009) == nullptr; }));
    EXPECT_EQ(ItemManager::instance()->itemCount(201), 3);
    EXPECT_FALSE(AccountPlatform::instance()->purchasePending());

    AccountPlatform::instance()->setChannelId(1);
    store = open(4);
    ASSERT_NE(store, nullptr);
    pack = card<PromotionGoodsButton>(store, 12003);
    ASSERT_NE(pack, nullptr);
    frames->step();
    EXPECT_FALSE(pack->isGray()) << "the delivery ended the once-only wait";
    state->record().setU32At(PlayerRecord::kPromotionsBought, 1u);
    press(pack);
    EXPECT_EQ(notices.list.back().key, text("progoods_notice"));
}

// The daily meat is bought from the server once a day: 12 bytes, the day marked, the store
// closed; bought today it is grey and says so. Unsent, nothing is marked.
TEST_F(PromotionGoods, TheDailyMeatIsBoughtOnceADay) {
    StoreLayer* store = open(8);
    ASSERT_NE(store, nullptr);
    auto* meat = card<PromotionGoodsButton>(store, PromotionGoodsButton::kMeatGoods);
    ASSERT_NE(meat, nullptr);
    EXPECT_EQ(std::string(meat->countLabel()->getString()), "x 5000");
    EXPECT_FALSE(meat->isGray());
    press(meat);
    ASSERT_TRUE(waitForRequests("NET_SIC_buy_meat", 1));
    const std::vector<uint8_t> sent = world.server().requestsNamed("NET_SIC_buy_meat")[0];
    ASSERT_EQ(sent.size(), StoreRequests::kValueBytes);
    uint32_t goods = 0;
    ASSERT_TRUE(NetReader(sent.data(), sent.size()).u32At(8, goods));
    EXPECT_EQ(goods, 12016u);
    EXPECT_EQ(state->meatBoughtToday, 1);
    EXPECT_EQ(openedStore(), nullptr);

    store = open(8);
    ASSERT_NE(store, nullptr);
    meat = card<PromotionGoodsButton>(store, PromotionGoodsButton::kMeatGoods);
    ASSERT_NE(meat, nullptr);
    EXPECT_TRUE(meat->isGray());
    EXPECT_EQ(need(meat), text("shop_limit_buy_meat"));
    press(meat);
    EXPECT_EQ(notices.list.back().key, text("shop_limit_buy_meat"));

    state->meatBoughtToday = 0;
    SimpleNetSession::instance()->close();
    press(meat);
    EXPECT_EQ(state->meatBoughtToday, 0);
    EXPECT_NE(openedStore(), nullptr);
}

}  // namespace
