/*
 * Follows a priced chest from its choice on the map to the server's request, and checks the
 * offer's price, its acceptance and its refusal, as well as the cases that lead to no offer or no
 * request. The fixture installs the callback that turns a requested chest into a popup, and
 * records the chest events from the bus. A test adds a chest to the treasure manager, requests its
 * opening, steps one frame and taps the popup, then compares the popup, the events, the requests
 * read by the loopback server and the diamonds.
 */
#include "game/store/OpenTreasureLayer.h"

#include <gtest/gtest.h>

#include "engine/nodes/CCLabelBMFont.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/ui/openPopup.h"
#include "tests/game/store/LotteryLayouts.h"
#include "tests/game/store/LotteryScreenTest.h"

namespace {

namespace ll = lottery_layouts;

// The village's chest offer, as the building menu installs it, and the chest events seen.
class PaidChest : public LotteryScreenTest {
protected:
    // The base set-up has to run first, because treasures holds no manager to take the callback
    // before it.
    void SetUp() override {
        LotteryScreenTest::SetUp();
        treasures->setChestOffer(
            [](int32_t chestId, int32_t kind) { OpenTreasureLayer::open(chestId, kind); });
        GameEventBus* bus = GameEventBus::instance();
        bus->subscribe(GambleTreasureEvent::kId, this, &PaidChest::onGamble);
        bus->subscribe(TreasureOpenedEvent::kId, this, &PaidChest::onOpened);
    }
    // The bus is a shared instance, so the handlers leave it before the fixture they point to goes
    // away.
    void TearDown() override {
        GameEventBus* bus = GameEventBus::instance();
        bus->unsubscribe(GambleTreasureEvent::kId, this, &PaidChest::onGamble);
        bus->unsubscribe(TreasureOpenedEvent::kId, this, &PaidChest::onOpened);
        LotteryScreenTest::TearDown();
    }

    OpenTreasureLayer* offer() {
        return dynamic_cast<OpenTreasureLayer*>(findPopup("OpenTreasureLayer", root));
    }
    // The chest chosen on the map, its offer shown.
    OpenTreasureLayer* choose(int32_t chestId) {
        // The popup is looked up one frame after the request; null means that the request led to
        // no offer, which two tests expect.
        treasures->requestOpen(chestId);
        frames->step();
        return offer();
    }

    std::vector<int32_t> gambled;
    struct Opened {
        int32_t chestId, kind, value;
        bool operator==(const Opened& o) const {
            return chestId == o.chestId && kind == o.kind && value == o.value;
        }
    };
    // In order of arrival; a chest given up appears here with the value -1.
    std::vector<Opened> opened;

private:
    void onGamble(const GameEvent& event) {
        gambled.push_back(static_cast<const GambleTreasureEvent&>(event).chestId);
    }
    void onOpened(const GameEvent& event) {
        const auto& e = static_cast<const TreasureOpenedEvent&>(event);
        opened.push_back({e.chestId, e.kind, e.value});
    }
};

TEST_F(PaidChest, ThePriceIsWhiteWhenTheDiamondsReachItAndRedWhenNot) {
    struct Case {
        int32_t kind;
        int32_t diamonds;
        const char* price;
        bool red;
    };
    // Kind 2 costs 16 and kind 1 costs 8. With 10 diamonds the 16 is red, while 16 for 16 and 8
    // for 8 stay white, so holding exactly the price is enough.
    const Case cases[] = {{2, 10, "16", true}, {2, 16, "16", false}, {1, 8, "8", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diamonds);
        setDiamonds(c.diamonds);
        OpenTreasureLayer* shown = choose(treasures->addChest(c.kind));
        ASSERT_NE(shown, nullptr);
        EXPECT_STREQ(shown->priceLabel()->getString(), c.price);
        const ccColor3B colour = shown->priceLabel()->getColor();
        EXPECT_EQ(colour.r, 255);
        // White and red share a full red channel, so only green and blue tell them apart.
        EXPECT_EQ(colour.g, c.red ? 0 : 255);
        EXPECT_EQ(colour.b, c.red ? 0 : 255);
        EXPECT_TRUE(shown->isVisible());
        shown->close();
    }
}

TEST_F(PaidChest, OkOpensTheChestAtTheServerOnce) {
    const int32_t gold = treasures->addChest(2);
    ASSERT_NE(choose(gold), nullptr);
    // The server keeps its answer, so that the chest is still being opened when chosen again.
    world.server().ignoreRequests(true);
    tap(ll::kOk);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_EQ(gambled, std::vector<int32_t>{gold});
    ASSERT_TRUE(waitForRequests("NET_SIC_open_treasure", 1));
    const Bytes request = world.server().requestsNamed("NET_SIC_open_treasure").front();
    // The chest's id stands at byte 8 and its kind at byte 12, each 4 bytes long, which makes 16.
    ASSERT_EQ(request.size(), 16u);
    int32_t id = 0, kind = 0;
    NetReader(request.data(), request.size()).i32At(8, id);
    NetReader(request.data(), request.size()).i32At(12, kind);
    EXPECT_EQ(std::make_pair(id, kind), std::make_pair(gold, 2));
    // The price leaves the client's diamonds before any answer has come: 100 - 16 = 84.
    EXPECT_EQ(state->record().diamonds(), kDiamonds - 16);
    EXPECT_EQ(choose(gold), nullptr) << "a chest being opened offers nothing";
}

TEST_F(PaidChest, GivingTheChestUpTellsTheServerAndTakesItOffTheMap) {
    // A tap outside the box gives the chest up just as the button does.
    const CCPoint taps[] = {ll::kGiveUp, login_layouts::kOutside};
    for (const CCPoint& at : taps) {
        SCOPED_TRACE(at.x);
        const int32_t silver = treasures->addChest(1);
        // The world keeps the requests of the earlier round, so the wait is for one more than it
        // already holds.
        const size_t sent = world.server().requestsNamed("NET_SIC_cancel_open_pay_treasure").size();
        opened.clear();
        ASSERT_NE(choose(silver), nullptr);
        tap(at);
        EXPECT_EQ(offer(), nullptr);
        ASSERT_TRUE(waitForRequests("NET_SIC_cancel_open_pay_treasure", sent + 1));
        const Bytes request =
            world.server().requestsNamed("NET_SIC_cancel_open_pay_treasure").back();
        // Only the kind follows the first 8 bytes; the chest's id is not sent.
        ASSERT_EQ(request.size(), 12u);
        int32_t kind = 0;
        NetReader(request.data(), request.size()).i32At(8, kind);
        EXPECT_EQ(kind, 1);
        EXPECT_EQ(opened, (std::vector<Opened>{{silver, 1, -1}}));
        EXPECT_EQ(treasures->find(silver), nullptr);
        EXPECT_EQ(state->record().diamonds(), kDiamonds);
    }
}

TEST_F(PaidChest, AChestGivenUpWithoutASessionStaysOnTheMap) {
    const int32_t gold = treasures->addChest(2);
    ASSERT_NE(choose(gold), nullptr);
    // The session closes with the offer already shown, so it is the give-up itself that cannot be
    // sent.
    SimpleNetSession::instance()->close();
    tap(ll::kGiveUp);
    EXPECT_TRUE(opened.empty());
    EXPECT_NE(treasures->find(gold), nullptr);
}

TEST_F(PaidChest, OkForAChestTheMapNoLongerHoldsOpensNothing) {
    const int32_t gold = treasures->addChest(2);
    ASSERT_NE(choose(gold), nullptr);
    // Empties the map's chests under the open offer, so OK finds no chest for its id.
    treasures->reset();
    tap(ll::kOk);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_TRUE(gambled.empty());
    // A few frames give a request time to arrive; looking right after the tap would prove little.
    frames->step(5);
    EXPECT_TRUE(world.server().requestsNamed("NET_SIC_open_treasure").empty());
    EXPECT_EQ(state->record().diamonds(), kDiamonds);
}

TEST_F(PaidChest, AFreeChestOpensWithoutAnOffer) {
    const int32_t wooden = treasures->addChest(0);
    // Kind 0 has no offer: the request puts the chest straight on the opening list.
    EXPECT_EQ(choose(wooden), nullptr);
    EXPECT_EQ(treasures->opening(), std::vector<int32_t>{wooden});
}

}  // namespace
