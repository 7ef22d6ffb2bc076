#include "game/ui/PromotionGoodsButton.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/CCArray.h"
#include "game/data/AchievementData.h"
#include "game/data/AchievementManager.h"
#include "game/data/ItemManager.h"
#include "game/data/StoreRequests.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/TcpClient.h"
#include "tests/game/ui/StoreCardsTest.h"
#include "tools/loopback/LoopbackGameTables.h"

namespace {

class PromotionGoods : public StoreCardsAtTheServer {
protected:
    static std::string need(PromotionGoodsButton* card) {
        return card->needLobbyLabel()->getString();
    }
    // Whether a label of the node's tree reads the text.
    static bool reads(CCNode* node, const std::string& text) {
        if (auto* label = dynamic_cast<CCLabelBMFont*>(node); label && text == label->getString())
            return true;
        if (node->getChildren())
            for (CCObject* child : *node->getChildren())
                if (reads(static_cast<CCNode*>(child), text)) return true;
        return false;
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

// The daily meat shows the price its row gives it, and the server takes that price, which the
// game's count follows; the purchase counts a goods bought on the server, and the change it
// tells moves the game's goods achievement.
TEST_F(PromotionGoods, TheDailyMeatShowsWhatTheServerTakesAndCountsAGoodsBought) {
    resources.write("config/table/Achievement.xml",
                    R"(<Achievement><row id="3" param1_2="10" param2_2="30" param3_2="100"/>
                       </Achievement>)");
    resources.write("config/AchievementData.xml",
                    R"(<AchievementData><row id="3" title="Merchant"/></AchievementData>)");
    AchievementData::instance()->load();
    AchievementRecord merchant = AchievementRecord::fresh(*AchievementData::instance()->find(3));
    merchant.progress = 4;
    AchievementManager::instance()->setRecord(merchant);
    world.setTableRules(loopbackGameTableRules());
    state->record().setI32At(PlayerRecord::kDiamonds, world.player().diamonds);

    StoreLayer* store = open(8);
    ASSERT_NE(store, nullptr);
    auto* meat = card<PromotionGoodsButton>(store, PromotionGoodsButton::kMeatGoods);
    ASSERT_NE(meat, nullptr);
    EXPECT_TRUE(reads(meat, "20"));
    press(meat);
    ASSERT_TRUE(state->awaiting(StoreRequests::kAnswer));
    // The wait ends on the server's diamond count; the achievement's change comes after it.
    const TcpClient& client = SimpleNetSession::instance()->client();
    EXPECT_TRUE(frames->stepUntil([&] {
        return !state->awaiting(StoreRequests::kAnswer) &&
               world.server().exchangeSettled(client.messagesSent(), client.framesReceived());
    }));
    frames->step();
    EXPECT_EQ(world.player().diamonds, 50 - 20);
    EXPECT_EQ(state->record().diamonds(), 50 - 20);
    EXPECT_EQ(world.player().achievements.front().progress, 5u);
    EXPECT_EQ(AchievementManager::instance()->find(3)->progress, 5);

    AchievementManager::instance()->reset();
    AchievementData::instance()->clear();
}

}  // namespace
