/*
 * Drives the resource lottery through opening, drawing, waiting and reveal, and checks the prices,
 * the request's bytes, the payment and the state on the way. The fixture opens the layer, taps a
 * draw button and returns the bytes the server read; the test then delivers a result itself or
 * withholds it. A draw takes the state to kWaiting, a result to kTurning and then kShown, from
 * where another draw leads back to kWaiting. Each test sets the lobby level before it opens the
 * lottery, since the prices and percentages follow that level.
 */
#include <gtest/gtest.h>

#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/store/GambleCard.h"
#include "game/store/ResGambleEffectNode.h"
#include "game/store/ResGambleLayer.h"
#include "game/store/openResGambleLayer.h"
#include "game/ui/CardFliper.h"
#include "game/ui/openPopup.h"
#include "tests/game/account/LoginLayouts.h"
#include "tests/game/store/LotteryLayouts.h"
#include "tests/game/store/TakeOutLotteryTest.h"

namespace {

namespace ll = lottery_layouts;
using C = GambleCycle;

class ResourceLottery : public TakeOutLotteryTest {
protected:
    ResGambleLayer* open() {
        ResGambleLayer* lottery = openResGambleLayer();
        frames->step();
        return lottery;
    }

    // A draw tapped at the lottery; its request has reached the server and comes back.
    Bytes draw(const CCPoint& button) {
        // Counted before the tap, so that an earlier draw's request is not taken for this one. If
        // none arrives the result is empty, and the caller's size check fails.
        const size_t sent = world.server().requestsNamed("NET_SIC_resource_take_out_sim").size();
        tap(button);
        if (!waitForRequests("NET_SIC_resource_take_out_sim", sent + 1)) return {};
        return world.server().requestsNamed("NET_SIC_resource_take_out_sim").back();
    }

    void deliverResult(const std::vector<uint32_t>& ids) {
        deliver(takeOutResult("NET_SIS_resource_take_out", ids));
    }

    // A failed read is not reported, so the message's size is checked before its fields are read.
    static uint32_t u32At(const Bytes& message, size_t offset) {
        uint32_t value = 0;
        NetReader(message.data(), message.size()).u32At(offset, value);
        return value;
    }
};

TEST_F(ResourceLottery, ThePricesAndPercentagesFollowTheLobbyLevel) {
    struct Case {
        int16_t lobby;
        const char* resources;
        const char* diamonds;
        const char* percent;
        const char* next;  // null: the highest level, no next part
    };
    // Level 2 carries level 9's prices but a chance of 0%. Level 5 shows 60% both now and next, so
    // the next part depends on a higher level existing, not on a better chance; at level 9, the
    // last one, it is hidden.
    const Case cases[] = {
        {2, "2200000", "280", "0%", "20%"},
        {3, "11000", "40", "20%", "30%"},
        {5, "140000", "120", "60%", "60%"},
        {9, "2200000", "280", "60%", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lobby);
        setLobbyLevel(c.lobby);
        ResGambleLayer* lottery = open();
        ASSERT_NE(lottery, nullptr);
        // The labels for one draw and for ten draws all carry the same amount.
        for (CCLabelBMFont* label : {lottery->oneDrawPriceLabel(), lottery->oneDrawPriceLabel2(),
                                     lottery->tenDrawPriceLabel(), lottery->tenDrawPriceLabel2()})
            EXPECT_STREQ(label->getString(), c.resources);
        EXPECT_STREQ(lottery->drawPriceLabel()->getString(), c.diamonds);
        EXPECT_STREQ(lottery->drawPriceLabel2()->getString(), c.diamonds);
        EXPECT_STREQ(lottery->chanceLabel()->getString(), c.percent);
        EXPECT_FALSE(lottery->rewardLabel()->isVisible());
        EXPECT_FALSE(lottery->itemLabel()->isVisible());
        EXPECT_EQ(lottery->nextPad()->isVisible(), c.next != nullptr);
        if (c.next) {
            EXPECT_STREQ(lottery->nextChanceLabel()->getString(), c.next);
            EXPECT_FALSE(lottery->nextRewardLabel()->isVisible());
            EXPECT_FALSE(lottery->nextItemLabel()->isVisible());
        }
        // Closed and stepped away so that the next case opens a lottery at its own level.
        lottery->close();
        frames->step();
    }
}

// A gold draw names the storages its price came from; the reveal bursts by the parity of the
// result; a diamond draw from the result turns the shown cards back first and sends 17 bytes.
TEST_F(ResourceLottery, DrawsNameTheirPaymentAndTheRevealBurstsByTheResultsParity) {
    // At level 9 a draw costs 2200000, more than the 1500000 of one storage but less than the
    // 3000000 of both, so the payment has to be split.
    setLobbyLevel(9);
    setDiamonds(1000);
    ResGambleLayer* lottery = open();
    ASSERT_NE(lottery, nullptr);
    // Unlike the chest offer, this popup stays open when tapped outside.
    tap(login_layouts::kOutside);
    ASSERT_EQ(findPopup("ResGambleLayer", root), lottery);

    const Bytes gold = draw(ll::kGold);
    // The kind is the single byte at 8, followed by a storage id and an amount of 4 bytes each per
    // storage: 9 + 2 x 8 = 25. Storage 40 gives all its 1500000 and storage 41 the remaining
    // 700000.
    ASSERT_EQ(gold.size(), 25u) << "two storages";
    EXPECT_EQ(gold[8], 0);
    EXPECT_EQ(u32At(gold, 9), kGoldStorageA);
    EXPECT_EQ(u32At(gold, 13), kStorageGold);
    EXPECT_EQ(u32At(gold, 17), kGoldStorageB);
    EXPECT_EQ(u32At(gold, 21), 2200000 - kStorageGold);
    // 3000000 - 2200000 leaves 800000, taken off before the result is delivered.
    EXPECT_EQ(resourceMgr->gold(), static_cast<int32_t>(2 * kStorageGold) - 2200000);
    EXPECT_FALSE(lottery->panel()->isVisible());
    deliverResult({101, 102, 103, 104});
    ASSERT_TRUE(until([&] { return lottery->state() == C::kTurning; }));
    // Four ids make an even result.
    EXPECT_STREQ(lottery->lastBurst(), "explosion_even");
    EXPECT_TRUE(lottery->effect()->isVisible());
    // The reveal has ten cards; the six without an item stay hidden.
    EXPECT_EQ(shownIds(lottery->effect()),
              (std::vector<int32_t>{101, 102, 103, 104, -1, -1, -1, -1, -1, -1}));
    ASSERT_TRUE(until([&] { return lottery->state() == C::kShown; }));
    EXPECT_TRUE(lottery->bigPanel()->isVisible());
    EXPECT_EQ(bag->itemCount(101), 1);
    GambleCard* first = lottery->effect()->card(1);
    EXPECT_TRUE(first->fliper()->isFrontShown()) << "the item's face is up";

    const Bytes diamonds = draw(ll::kDiamondsAgain);
    // A diamond draw names no storage but still carries one pair, all zero: 9 + 8 = 17.
    ASSERT_EQ(diamonds.size(), 17u);
    EXPECT_EQ(diamonds[8], 3);
    for (size_t at = 9; at < 17; ++at) EXPECT_EQ(diamonds[at], 0) << at;
    EXPECT_EQ(state->record().diamonds(), 1000 - 280);
    EXPECT_EQ(lottery->state(), C::kWaiting);
    EXPECT_TRUE(first->fliper()->isFlipping()) << "the shown cards turn back";
    // Card 5 was hidden in the result of four, so it has no face to turn back.
    EXPECT_FALSE(lottery->effect()->card(5)->fliper()->isFlipping());
    deliverResult({101, 102, 103, 104, 105});
    ASSERT_TRUE(until([&] { return lottery->state() == C::kTurning; }));
    EXPECT_STREQ(lottery->lastBurst(), "explosion_odd");
}

// A draw the storages do not reach, or that cannot be sent, costs nothing; no kind but gold,
// wood and diamonds draws.
TEST_F(ResourceLottery, ADrawThatIsNotSentIsNotPaid) {
    setLobbyLevel(3);
    ResGambleLayer* lottery = open();
    // The wood in store does not reach level 3's price of 11000.
    tap(ll::kWood);
    EXPECT_EQ(notices, std::vector<std::string>{"lumber_not_enough"});
    // Called directly while the session is still connected, so kind 2 is refused for itself and
    // not for a lost connection.
    lottery->onDraw(2);
    SimpleNetSession::instance()->close();
    tap(ll::kGold);
    EXPECT_EQ(lottery->state(), C::kOpened);
    EXPECT_EQ(resourceMgr->gold(), static_cast<int32_t>(2 * kStorageGold));
    EXPECT_TRUE(lottery->panel()->isVisible());
    // Gives a request from the first two attempts time to be read, so that the empty list means
    // something.
    frames->step(3);
    EXPECT_TRUE(world.server().requestsNamed("NET_SIC_resource_take_out_sim").empty());
}

TEST_F(ResourceLottery, AnEmptyResultTurnsNoCardAndEndsTheReveal) {
    setLobbyLevel(3);
    ResGambleLayer* lottery = open();
    draw(ll::kGold);
    deliverResult({});
    ASSERT_TRUE(until([&] { return lottery->state() == C::kShown; }));
    // No ids count as an even result.
    EXPECT_STREQ(lottery->lastBurst(), "explosion_even");
    for (size_t k = 1; k <= lottery->effect()->cardCount(); ++k)
        EXPECT_FALSE(lottery->effect()->card(k)->fliper()->isFrontShown()) << "card " << k;
}

TEST_F(ResourceLottery, AWaitWithoutResultEndsWhenTheDoorGivesItUp) {
    setLobbyLevel(3);
    ResGambleLayer* lottery = open();
    draw(ll::kGold);
    // The answer is marked as awaited from the draw on; that mark is what the timeout ends.
    EXPECT_TRUE(state->awaiting(LotteryStore::kResourceTakeOutAnswer));
    // The door's wait in one frame: 1,800 frames of it outlast the wall-time bound of a
    // loaded machine.
    frames->stepBy(AnswerWatch::kTimeoutSeconds);
    // Running out of time leads to the same final state as a result, so the player can still leave
    // by the second close button.
    ASSERT_TRUE(frames->stepUntil([&] { return lottery->state() == C::kShown; }));
    EXPECT_FALSE(SimpleNetSession::instance()->isConnected()) << "told as the lost connection";
    frames->step();
    EXPECT_TRUE(lottery->bigPanel()->isVisible());
    tap(ll::kResClose2);
    EXPECT_EQ(findPopup("ResGambleLayer", root), nullptr);
}

}  // namespace
