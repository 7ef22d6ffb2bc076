#include "game/ui/ResourceStoreButton.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/StoreRequests.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/TcpClient.h"
#include "game/foundation/VillageEvents.h"
#include "game/foundation/hashName.h"
#include "tests/game/ui/StoreTest.h"
#include "tools/loopback/LoopbackGameTables.h"
#include "tools/loopback/LoopbackGameWorld.h"

namespace {

class ResourceGoods : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        state->dayCardTaken = 1;
    }
    void press(ResourceStoreButton* card) {
        card->getControl()->sendActionsForControlEvents(CCControlEventTouchUpInside);
    }
    Posted<NoticeTextEvent> notices;
};

TEST_F(ResourceGoods, PacksShowTheirBonusAndTheChannelsPriceIcon) {
    AccountPlatform::instance()->setChannelId(1);
    // Channel 1 hides 11001..11005 only on channel 0: they stay listed here.
    StoreLayer* store = open(0);
    ASSERT_NE(store, nullptr);
    auto* pack60 = card<ResourceStoreButton>(store, 11001);
    auto* pack300 = card<ResourceStoreButton>(store, 11002);
    ASSERT_NE(pack60, nullptr);
    ASSERT_NE(pack300, nullptr);
    EXPECT_FALSE(pack60->bonusLabel()->isVisible());
    EXPECT_TRUE(pack300->bonusLabel()->isVisible());
    const std::string bonus = pack300->bonusLabel()->getString();
    EXPECT_EQ(bonus.substr(bonus.size() - 3), "10%");
    EXPECT_TRUE(pack300->icon91()->isVisible());
    EXPECT_FALSE(pack300->costTypeIcon()->isVisible());
    EXPECT_STREQ(pack300->costLabel()->getString(), "30");
    EXPECT_FALSE(pack300->diamondBuySign()->isVisible());
    EXPECT_FALSE(pack300->rechargePad()->isVisible());

    // A press goes to the platform; the store stays and nothing is credited yet.
    press(pack300);
    EXPECT_EQ(AccountPlatform::instance()->productId(), 11002);
    EXPECT_TRUE(AccountPlatform::instance()->purchasePending());
    EXPECT_EQ(openedStore(), store);
    EXPECT_EQ(state->rechargedDiamonds(), 0);

    // Channel 0 lists the other range: 11001..11005 go.
    AccountPlatform::instance()->setChannelId(0);
    store->showPage(0);
    EXPECT_EQ(store->cardOf(11001), nullptr);
}

TEST_F(ResourceGoods, ChainRefusalsComeInTheirOrder) {
    state->record().setI32At(PlayerRecord::kRechargeTotalA, 100);
    StoreLayer* store = open(0);
    ASSERT_NE(store, nullptr);
    auto* meat = card<ResourceStoreButton>(store, 10007);
    ASSERT_NE(meat, nullptr);
    EXPECT_TRUE(meat->rechargePad()->isVisible());
    EXPECT_STREQ(meat->hNumLabel()->getString(), "100");
    EXPECT_STREQ(meat->bNumLabel()->getString(), "100");

    // Its condition met, but 10006 comes first.
    press(meat);
    ASSERT_EQ(notices.list.size(), 1u);
    EXPECT_EQ(notices.list.back().key, text("not_buy_next_shop_chang_id"));

    // Meat that would overflow is refused before anything else, by lobby level.
    ResourceMgr::instance()->setMeat(600);
    press(meat);
    EXPECT_EQ(notices.list.back().key, text("meat_volume_not_enough"));
    setLobby(2);
    press(meat);
    EXPECT_EQ(notices.list.back().key, text("meat_volume_not_enough_3"));
    EXPECT_EQ(openedStore(), store);
}

TEST_F(ResourceGoods, AnUnmetDiamondConditionOfTheChainTurnsTheStoreToItsPacks) {
    StoreLayer* store = open(1);
    ASSERT_NE(store, nullptr);
    store->showPage(0);
    state->record().setI32At(PlayerRecord::kShopId, 10006);
    store->showPage(0);
    Posted<RechargeHintEvent> hints;
    press(card<ResourceStoreButton>(store, 10007));
    ASSERT_EQ(hints.list.size(), 1u);
    EXPECT_EQ(hints.list[0].show, 1);
    EXPECT_EQ(hints.list[0].amount, 100);
    EXPECT_EQ(store->currentPage(), 0);
}

TEST_F(ResourceGoods, AnUnsentChangeChangesNothingAndKeepsTheStoreOpen) {
    StoreLayer* store = open(0);
    ASSERT_NE(store, nullptr);
    Posted<ShopIdChangedEvent> changes;
    state->record().setI32At(PlayerRecord::kDiamonds, 5);
    press(card<ResourceStoreButton>(store, 10006));
    EXPECT_TRUE(changes.list.empty());
    EXPECT_EQ(state->record().diamonds(), 5);
    EXPECT_EQ(openedStore(), store);
}

TEST_F(ResourceGoods, AnOwnedChainHeroShowsItsSubstituteAtPriceZero) {
    resources.write("config/table/ItemInfo.xml",
                    R"(<ItemInfo><row id="501" quality="3"/></ItemInfo>)");
    resources.write("config/ItemData.xml", R"(<ItemData><row id="501" name="scroll"/></ItemData>)");
    ItemData::instance()->load();
    HeroManager::instance()->addHero(7);
    state->record().setI32At(PlayerRecord::kShopId, 10007);
    StoreLayer* store = open(0);
    ASSERT_NE(store, nullptr);
    auto* hero = card<ResourceStoreButton>(store, 10008);
    ASSERT_NE(hero, nullptr);
    EXPECT_STREQ(hero->costLabel()->getString(), "0");
    EXPECT_STREQ(hero->subtitleLabel()->getString(), "scroll");

    // Not owned: the village is asked to buy the hero and the store closes.
    HeroManager::instance()->reset();
    store->showPage(0);
    Posted<BuyHeroRequestEvent> asks;
    press(card<ResourceStoreButton>(store, 10008));
    ASSERT_EQ(asks.list.size(), 1u);
    EXPECT_EQ(asks.list[0].goodsId, 10008);
    EXPECT_EQ(asks.list[0].heroType, 7);
    EXPECT_EQ(openedStore(), nullptr);
    ItemData::instance()->clear();
}

// The chain bought at the game server: the change goes out as its 12 bytes, and only then is
// it announced and paid, with the substitute of an owned hero added; the store closes. The
// recharge totals are those the card read when it was made.
class ResourceGoodsAtTheServer : public ResourceGoods {
protected:
    void SetUp() override {
        ResourceGoods::SetUp();
        ASSERT_TRUE(world.ok());
        connectGameSession(world.port());
        ASSERT_TRUE(world.server().waitForClient(5000));
    }
    void TearDown() override {
        SimpleNetSession::instance()->close();
        ResourceGoods::TearDown();
    }
    // The shop changes the server has read, in order. Other requests of the session may
    // arrive around them.
    std::vector<std::vector<uint8_t>> changesRead() {
        return world.server().requestsNamed("NET_SIC_shop_change");
    }
    // Presses the card and waits for the shop change it sends, which it answers; empty when
    // none came.
    // The change the press sent, once the server has handled it and the game holds its
    // answers: the server logs a request before it applies it.
    std::vector<uint8_t> pressAndReadChange(ResourceStoreButton* card) {
        const size_t before = changesRead().size();
        press(card);
        const TcpClient& client = SimpleNetSession::instance()->client();
        if (!frames->stepUntil([&] {
                return changesRead().size() > before &&
                       world.server().exchangeSettled(client.messagesSent(),
                                                      client.framesReceived());
            }))
            return {};
        return changesRead().back();
    }

    LoopbackGameWorld world;
    Posted<ShopIdChangedEvent> changes;
};

TEST_F(ResourceGoodsAtTheServer, AChainGoodsIsSentAnnouncedPaidAndClosesTheStore) {
    world.setTableRules(loopbackGameTableRules());
    state->record().setI32At(PlayerRecord::kDiamonds, world.player().diamonds);
    StoreLayer* store = open(0);
    ASSERT_NE(store, nullptr);
    const std::vector<uint8_t> sent = pressAndReadChange(card<ResourceStoreButton>(store, 10006));
    ASSERT_EQ(sent.size(), 12u);
    NetReader request(sent.data(), sent.size());
    uint32_t id = 0, size = 0, goods = 0;
    ASSERT_TRUE(request.u32At(0, id) && request.u32At(4, size) && request.u32At(8, goods));
    EXPECT_EQ(id, messageId("NET_SIC_shop_change"));
    EXPECT_EQ(size, 12u);
    EXPECT_EQ(goods, 10006u);
    EXPECT_EQ(world.shopId(), 10006);
    ASSERT_EQ(changes.list.size(), 1u);
    EXPECT_EQ(changes.list[0].goods, 10006);
    EXPECT_EQ(state->record().i32At(PlayerRecord::kShopId), 10006);
    EXPECT_EQ(world.player().diamonds, 49);
    EXPECT_EQ(state->record().diamonds(), 49);
    EXPECT_EQ(openedStore(), nullptr);
}

// Shown is charged: with their rows at 2 diamonds the chain's goods show 2, and 2 are taken by
// the game and by the server, which prices them by the same rule.
TEST_F(ResourceGoodsAtTheServer, ChainGoodsShowAndTakeTheirRowsPrice) {
    std::string rows = kShopData;
    for (const char* goods : {"10006", "10007", "10009"})
        rows[rows.find("cost=\"1\"", rows.find(std::string("id=\"") + goods)) + 6] = '2';
    resources.write("config/table/ShopData.xml", rows);
    StoreData::instance()->clear();
    StoreData::instance()->load();
    world.setTableRules(loopbackGameTableRules());
    state->record().setI32At(PlayerRecord::kDiamonds, world.player().diamonds);
    state->record().setI32At(PlayerRecord::kRechargeTotalA, 100);
    struct Case {
        int32_t goods;
        int32_t boughtBefore;  // the chain's goods bought last
    };
    const Case cases[] = {{10006, -1}, {10007, 10006}, {10009, 10008}};
    int32_t diamonds = world.player().diamonds;
    for (const Case& c : cases) {
        state->record().setI32At(PlayerRecord::kShopId, c.boughtBefore);
        StoreLayer* store = open(0);
        ASSERT_NE(store, nullptr);
        auto* goods = card<ResourceStoreButton>(store, c.goods);
        ASSERT_NE(goods, nullptr) << c.goods;
        EXPECT_STREQ(goods->costLabel()->getString(), "2") << c.goods;
        EXPECT_EQ(pressAndReadChange(goods).size(), 12u) << c.goods;
        // The server's diamond count is dispatched on a later frame than it arrives.
        EXPECT_TRUE(frames->stepUntil([&] { return !state->awaiting(StoreRequests::kAnswer); }));
        diamonds -= 2;
        EXPECT_EQ(world.player().diamonds, diamonds) << c.goods;
        EXPECT_EQ(state->record().diamonds(), diamonds) << c.goods;
    }
    if (const int32_t held = ItemManager::instance()->itemCount(502))
        ItemManager::instance()->removeItem(502, held);
}

TEST_F(ResourceGoodsAtTheServer, AnOwnedChainHeroGivesItsSubstitute) {
    resources.write("config/table/ItemInfo.xml",
                    R"(<ItemInfo><row id="501" quality="3"/></ItemInfo>)");
    resources.write("config/ItemData.xml", R"(<ItemData><row id="501" name="scroll"/></ItemData>)");
    ItemData::instance()->load();
    HeroManager::instance()->addHero(7);
    state->record().setI32At(PlayerRecord::kShopId, 10007);
    StoreLayer* store = open(0);
    ASSERT_NE(store, nullptr);
    const int32_t held = ItemManager::instance()->itemCount(501);
    EXPECT_EQ(pressAndReadChange(card<ResourceStoreButton>(store, 10008)).size(), 12u);
    EXPECT_EQ(world.shopId(), 10008);
    EXPECT_EQ(ItemManager::instance()->itemCount(501), held + 1);
    ASSERT_EQ(changes.list.size(), 1u);
    EXPECT_EQ(changes.list[0].goods, 10008);
    EXPECT_EQ(openedStore(), nullptr);
    ItemManager::instance()->removeItem(501, 1);
    ItemData::instance()->clear();
}

TEST_F(ResourceGoodsAtTheServer, TotalsGrownSinceTheCardWasMadeDoNotCount) {
    state->record().setI32At(PlayerRecord::kDiamonds, world.player().diamonds);
    state->record().setI32At(PlayerRecord::kShopId, 10006);
    StoreLayer* store = open(0);
    ASSERT_NE(store, nullptr);
    auto* meat = card<ResourceStoreButton>(store, 10007);
    ASSERT_NE(meat, nullptr);
    state->record().setI32At(PlayerRecord::kRechargeTotalA, 100);
    Posted<RechargeHintEvent> hints;
    press(meat);
    ASSERT_EQ(hints.list.size(), 1u);
    EXPECT_TRUE(changes.list.empty());
    // The rebuilt page reads the new total: the meat goes out.
    meat = card<ResourceStoreButton>(store, 10007);
    ASSERT_NE(meat, nullptr);
    EXPECT_EQ(pressAndReadChange(meat).size(), 12u);
    EXPECT_EQ(changesRead().size(), 1u);
    EXPECT_EQ(world.shopId(), 10007);
}

}  // namespace
