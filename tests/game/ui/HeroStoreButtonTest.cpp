#include "game/ui/HeroStoreButton.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/InstanceData.h"
#include "game/data/InstanceManager.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/VillageEvents.h"
#include "tests/game/ui/StoreCardsTest.h"
#include "tools/loopback/LoopbackInstances.h"

namespace {

// The hero page at lobby 3 for a player of level 1, the soul source recorded.
class HeroGoods : public StoreCardsTest {
protected:
    void SetUp() override {
        StoreCardsTest::SetUp();
        HeroStoreButton::setSoulSourceOpener([this](int32_t soul, int32_t needed) {
            sources.emplace_back(soul, needed);
            return true;
        });
        state->record().setI16At(PlayerRecord::kLevel, 1);
        writeTexts("lobby %d");
    }
    void TearDown() override {
        StringTable::shared().clear();
        HeroStoreButton::setSoulSourceOpener(nullptr);
        StoreCardsTest::TearDown();
    }
    // The requirement texts, the lobby's as given.
    void writeTexts(const std::string& lobby) {
        resources.write("config/string/_index.xml", "<files><file name=\"store\"/></files>");
        resources.write("config/string/store.xml",
                        "<strings><string name=\"lobby_limit_buy_hero\" value=\"" + lobby +
                            "\"/><string name=\"cannot_sell_text2\" value=\"kept %d\"/>"
                            "<string name=\"soul_num_not_enough\" value=\"souls\"/></strings>");
        StringTable::shared().clear();
        ASSERT_TRUE(StringTable::shared().load());
    }
    HeroStoreButton* hero(int32_t goods) {
        StoreLayer* store = open(2);
        return store ? card<HeroStoreButton>(store, goods) : nullptr;
    }
    static std::string cond(HeroStoreButton* card) {
        return card->conditionLabel()->isVisible() ? card->conditionLabel()->getString() : "";
    }

    std::vector<std::pair<int32_t, int32_t>> sources;
    Posted<NoticeTextEvent> notices;
    Posted<BuyHeroRequestEvent> buys;
};

// What each card shows: a hero without data gives no card; lobby and instance requirements
// show only the lobby's; an instance without record shows none, a player level above the
// player's greys; a not-for-sale hero with popup_notice is bright with its text.
TEST_F(HeroGoods, TheCardsShowTheirRequirements) {
    StoreLayer* store = open(2);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->cardOf(40077), nullptr);
    const struct {
        int32_t goods;
        std::string cond;
        bool gray;
    } cases[] = {
        {40007, "", false},
        {40008, "lobby 4", true},
        {40009, "", true},
        {40010, "kept 2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goods);
        auto* card = this->card<HeroStoreButton>(store, c.goods);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(cond(card), c.cond);
        EXPECT_EQ(card->isGray(), c.gray);
    }
    auto* souls = card<HeroStoreButton>(store, 40007);
    EXPECT_TRUE(souls->soulShow()->isVisible());
    EXPECT_FALSE(souls->costTypeIcon()->isVisible());
    EXPECT_EQ(std::string(souls->costLabel()->getString()), "10");
    EXPECT_TRUE(card<HeroStoreButton>(store, 40009)->honourPad()->isVisible());
}

// The price is red while the player holds less meat or fewer souls than it asks, white once
// the player holds enough.
TEST_F(HeroGoods, APriceIsRedUntilThePlayerCanPayIt) {
    StoreLayer* store = open(2);
    ASSERT_NE(store, nullptr);
    const auto green = [&](int32_t goods) {
        return card<HeroStoreButton>(store, goods)->costLabel()->getColor().g;
    };
    EXPECT_EQ(green(40010), 0) << "1 meat, none held";
    EXPECT_EQ(green(40007), 0) << "10 souls, none held";
    ResourceMgr::instance()->setMeat(1);
    ItemManager::instance()->addItem(701, 10);
    store->showPage(2);
    EXPECT_EQ(green(40010), 255);
    EXPECT_EQ(green(40007), 255);
    EXPECT_EQ(green(40008), 0) << "500 meat";
}

// An owned hero is marked, bright, and a press does nothing.
TEST_F(HeroGoods, AnOwnedHeroIsMarkedAndNotSoldAgain) {
    HeroManager::instance()->addHero(8);
    HeroStoreButton* owned = hero(40008);
    ASSERT_NE(owned, nullptr);
    EXPECT_TRUE(owned->ownedMark()->isVisible());
    EXPECT_FALSE(owned->isGray());
    EXPECT_EQ(cond(owned), "");
    press(owned);
    EXPECT_TRUE(buys.list.empty());
    EXPECT_TRUE(notices.list.empty());
}

// Souls enough post the purchase and close the store; too few open the source with held
// against needed and the notice, the store open; a not-for-sale hero answers its text.
TEST_F(HeroGoods, SoulsBuyTheHeroOrLeadToTheirSource) {
    ItemManager::instance()->addItem(701, 4);
    press(hero(40007));
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0], std::make_pair(701, 10));
    ASSERT_EQ(notices.list.size(), 1u);
    EXPECT_EQ(notices.list[0].key, text("soul_num_not_enough"));
    EXPECT_NE(openedStore(), nullptr);
    EXPECT_TRUE(buys.list.empty());

    press(hero(40010));
    EXPECT_EQ(notices.list.back().key, "kept 2");

    ItemManager::instance()->addItem(701, 6);
    press(hero(40007));
    ASSERT_EQ(buys.list.size(), 1u);
    EXPECT_EQ(std::make_pair(buys.list[0].goodsId, buys.list[0].heroType),
              std::make_pair(40007, 7));
    EXPECT_EQ(openedStore(), nullptr);
}

// An instance played without its three stars blocks its hero with the instance's title, as the
// hero console tells it; three stars clear it.
TEST_F(HeroGoods, AnUnclearedInstanceIsNamedByItsTitle) {
    resources.write("config/table/instanceData.xml",
                    "<rows><row id='1' instance_group='1' title='Keep'/>"
                    "<row id='2' instance_group='1' title='Fortress'/></rows>");
    resources.write("config/table/InstanceGroupData.xml", "<rows><row id='1'/></rows>");
    resources.write("config/string/_index.xml", "<files><file name=\"store\"/></files>");
    resources.write("config/string/store.xml",
                    "<strings><string name=\"tongguan\" value=\"Clear %s first\"/></strings>");
    StringTable::shared().clear();
    ASSERT_TRUE(StringTable::shared().load());
    state->record().setI16At(PlayerRecord::kLevel, 9);  // the hero's player level is met
    InstanceData table;
    table.load();
    InstanceManager instances;
    for (const auto& [stars, shown] :
         {std::pair<uint8_t, std::string>{2, "Clear Fortress first"}, {3, ""}}) {
        LoopbackStage stage;
        stage.id = 2;
        stage.stars = stars;
        const Bytes message = instanceDataMessage({stage});
        NetDispatcher::instance()->dispatch(message.data(), static_cast<uint32_t>(message.size()),
                                            0);
        HeroStoreButton* blocked = hero(40009);
        ASSERT_NE(blocked, nullptr);
        EXPECT_EQ(cond(blocked), shown) << int(stars);
        EXPECT_EQ(blocked->isGray(), !shown.empty()) << int(stars);
        openedStore()->removeFromParentAndCleanup(true);
    }
}

// A text that holds more than the one integer it expects is shown as it stands.
TEST_F(HeroGoods, ARequirementTextIsNeverUsedAsAFormat) {
    writeTexts("%s %d %n");
    HeroStoreButton* blocked = hero(40008);
    ASSERT_NE(blocked, nullptr);
    EXPECT_EQ(cond(blocked), "%s %d %n");
}

}  // namespace
