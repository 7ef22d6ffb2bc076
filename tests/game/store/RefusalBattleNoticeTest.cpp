#include "game/store/RefusalBattleNotice.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/DefenceTimeManager.h"
#include "game/data/ServerClock.h"
#include "game/data/StoreRequests.h"
#include "game/store/openRefusalBattleNotice.h"
#include "game/ui/RefusalBattle.h"
#include "tests/game/ui/StoreCardsTest.h"

namespace {

// The shields' page with the confirmation that the program opens for a card, at a fixed server
// time.
class ShieldPurchase : public StoreCardsAtTheServer {
protected:
    void SetUp() override {
        StoreCardsAtTheServer::SetUp();
        ServerClock::instance()->setLocalClock([this] { return now; });
        // Whatever an earlier session synchronised, the server's time is the local one.
        ServerClock::instance()->set(now);
        RefusalBattle::setNoticeOpener([this](int32_t goods) {
            if (RefusalBattleNotice* box = openRefusalBattleNotice(scene)) box->setGoods(goods);
        });
    }
    void TearDown() override {
        RefusalBattle::setNoticeOpener(nullptr);
        DefenceTimeManager::instance()->reset();
        ServerClock::instance()->setLocalClock(nullptr);
        StoreCardsAtTheServer::TearDown();
    }
    // Presses the shield's card on a freshly opened page 8; the confirmation it opened.
    RefusalBattleNotice* confirm(int32_t goods) {
        StoreLayer* store = open(8);
        if (!store) return nullptr;
        auto* shield = card<RefusalBattle>(store, goods);
        if (!shield) return nullptr;
        press(shield);
        return dynamic_cast<RefusalBattleNotice*>(findPopup("RefusalBattleNotice", scene));
    }
    static void ok(RefusalBattleNotice* box) {
        box->buyButton()->sendActionsForControlEvents(CCControlEventTouchUpInside);
    }
    bool protectionStarted() const { return DefenceTimeManager::instance()->active(); }

    tagDWORDTime now{2026, 5, 1, 12, 0, 0};
};

// OK sends the 12-byte purchase, starts the protection and the bought shield and closes the
// box and the store; a store opened later shows the new shield's time, grey.
TEST_F(ShieldPurchase, OkBuysTheShieldAndClosesBoxAndStore) {
    state->record().setI32At(PlayerRecord::kDiamonds, 100);
    RefusalBattleNotice* box = confirm(50001);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getZOrder(), 100);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(std::string(box->priceLabel()->getString()), "100");
    EXPECT_EQ(std::string(box->textLabel()->getString()), text("BuyRefusalBattle") + "shield3d");

    ok(box);
    ASSERT_TRUE(waitForRequests("NET_SIC_buy_protect", 1));
    const std::vector<uint8_t> sent = world.server().requestsNamed("NET_SIC_buy_protect")[0];
    ASSERT_EQ(sent.size(), StoreRequests::kValueBytes);
    uint32_t goods = 0;
    ASSERT_TRUE(NetReader(sent.data(), sent.size()).u32At(8, goods));
    EXPECT_EQ(goods, 50001u);
    EXPECT_TRUE(protectionStarted());
    EXPECT_EQ(DefenceTimeManager::instance()->duration(), 3600);
    EXPECT_EQ(state->record().u32At(DefenceTimeManager::kShieldCooldown), 259200u);
    EXPECT_EQ(state->record().timeAt(DefenceTimeManager::kShieldBoughtAt).value(), now.value());
    EXPECT_EQ(findPopup("RefusalBattleNotice", scene), nullptr);
    EXPECT_EQ(openedStore(), nullptr);

    StoreLayer* store = open(8);
    ASSERT_NE(store, nullptr);
    auto* shield = card<RefusalBattle>(store, 50001);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(std::string(shield->costTimeLabel()->getString()), " 3d ");
    EXPECT_TRUE(shield->isGray());
}

// The price is checked in the row's own resource: a gold-priced shield with diamonds enough
// but too little gold closes only the box, and nothing is bought.
TEST_F(ShieldPurchase, ThePriceIsCheckedInTheRowsResource) {
    state->record().setI32At(PlayerRecord::kDiamonds, 1000);
    RefusalBattleNotice* box = confirm(50002);
    ASSERT_NE(box, nullptr);
    ok(box);
    EXPECT_EQ(findPopup("RefusalBattleNotice", scene), nullptr);
    EXPECT_NE(openedStore(), nullptr);
    EXPECT_FALSE(protectionStarted());
    EXPECT_EQ(state->record().u32At(DefenceTimeManager::kShieldCooldown), 0u);
}

// A purchase that cannot reach the server changes nothing: no protection, no shield, the box
// and the store stay.
TEST_F(ShieldPurchase, AnUnsentPurchaseChangesNothing) {
    state->record().setI32At(PlayerRecord::kDiamonds, 100);
    RefusalBattleNotice* box = confirm(50001);
    ASSERT_NE(box, nullptr);
    SimpleNetSession::instance()->close();
    ok(box);
    EXPECT_FALSE(protectionStarted());
    EXPECT_EQ(state->record().u32At(DefenceTimeManager::kShieldCooldown), 0u);
    EXPECT_NE(findPopup("RefusalBattleNotice", scene), nullptr);
    EXPECT_NE(openedStore(), nullptr);
}

}  // namespace
