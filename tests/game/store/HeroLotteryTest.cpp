#include <gtest/gtest.h>

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/LotteryStore.h"
#include "game/data/StringTable.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/store/GambleCard.h"
#include "game/store/GambleEffectNodeTen.h"
#include "game/store/GambleLayer.h"
#include "game/store/openGambleLayer.h"
#include "game/ui/openPopup.h"
#include "tests/game/account/LoginLayouts.h"
#include "tests/game/store/LotteryLayouts.h"
#include "tests/game/store/TakeOutLotteryTest.h"

namespace {

namespace ll = lottery_layouts;
using C = GambleCycle;

class HeroLottery : public TakeOutLotteryTest {
protected:
    void SetUp() override {
        TakeOutLotteryTest::SetUp();
        setLobbyLevel(5);
    }

    GambleLayer* open() {
        GambleLayer* lottery = openGambleLayer();
        frames->step();
        return lottery;
    }

    // A ten-draw tapped at the lottery; its request has reached the server.
    void drawTen(const CCPoint& button = ll::kTen) {
        const size_t sent = world.server().requestsNamed("NET_SIC_take_out_ten").size();
        tap(button);
        ASSERT_TRUE(waitForRequests("NET_SIC_take_out_ten", sent + 1));
    }

    void deliverResult(const std::vector<uint32_t>& ids) {
        deliver(takeOutResult("NET_SIS_take_out_result", ids));
    }

    int32_t diamonds() const { return state->record().diamonds(); }
    uint32_t firstTenDrawDone() const {
        return state->record().u32At(PlayerRecord::kFirstTenDrawDone);
    }
};

TEST_F(HeroLottery, TheTenDrawIsOfferedFromLobbyLevelFive) {
    struct Case {
        int16_t lobby;
        uint32_t firstDone;
        bool offered;
        bool firstNotices;
    };
    const Case cases[] = {{4, 0, false, true}, {5, 0, true, true}, {5, 1, true, false}};
    StringTable& texts = StringTable::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lobby);
        setLobbyLevel(c.lobby);
        state->record().setU32At(PlayerRecord::kFirstTenDrawDone, c.firstDone);
        GambleLayer* lottery = open();
        ASSERT_NE(lottery, nullptr);
        EXPECT_EQ(lottery->tenDrawButton()->isEnabled(), c.offered);
        EXPECT_EQ(lottery->tenDrawButton()->isGrayScale(), !c.offered);
        EXPECT_STREQ(lottery->limitLabel()->getString(),
                     texts.get(c.offered ? "ten_raffle_cue_2" : "ten_raffle_cue_1"));
        if (!c.offered)
            EXPECT_STREQ(lottery->firstDrawLabel()->getString(),
                         texts.get("not_first_take_ten_award"));
        EXPECT_EQ(lottery->firstDrawLabel()->isVisible(), c.firstNotices);
        EXPECT_EQ(lottery->firstAchievementLabel()->isVisible(), c.firstNotices);
        EXPECT_FALSE(lottery->oneDrawRoot()->isVisible()) << "the single draw is not offered";
        EXPECT_FALSE(lottery->oneDrawRoot2()->isVisible());
        EXPECT_FLOAT_EQ(lottery->tenDrawRoot()->getPositionX(), 48) << "centred";
        EXPECT_STREQ(lottery->oneDrawPriceLabel()->getString(), "200");
        EXPECT_STREQ(lottery->tenDrawPriceLabel2()->getString(), "30");
        const size_t before = world.server().requestsNamed("NET_SIC_take_out_ten").size();
        if (c.offered) {
            drawTen();
        } else {
            tap(ll::kTen);
            frames->step(3);
            EXPECT_EQ(world.server().requestsNamed("NET_SIC_take_out_ten").size(), before);
        }
        lottery->close();
        frames->step();
    }
}

// Through the whole cycle: the price known at the press, the transform, the wait, the burst,
// the cards turning and the result 1.3 s after them; a tap outside leaves the layer open.
TEST_F(HeroLottery, ATenDrawPaysThePriceOfThePressAndRevealsTheFirstTenItems) {
    GambleLayer* lottery = open();
    ASSERT_NE(lottery, nullptr);
    tap(login_layouts::kOutside);
    ASSERT_EQ(findPopup("GambleLayer", root), lottery);
    EXPECT_EQ(lottery->state(), C::kOpened);
    state->priceInfo[GambleLayer::kTenDrawPrice] = 40;
    drawTen();
    EXPECT_EQ(world.server().requestsNamed("NET_SIC_take_out_ten").back().size(), 8u);
    EXPECT_EQ(diamonds(), kDiamonds - 40) << "the price known at the press";
    EXPECT_STREQ(lottery->tenDrawPriceLabel()->getString(), "30") << "the price shown at load";
    EXPECT_FALSE(lottery->panel()->isVisible());
    ASSERT_TRUE(until([&] { return lottery->state() == C::kWaiting; })) << "transform ended";
    frames->step(5);
    EXPECT_EQ(lottery->state(), C::kWaiting);
    EXPECT_FALSE(lottery->bigPanel()->isVisible());

    const std::vector<uint32_t> twelve = {101, 102, 103, 104, 105, 101,
                                          102, 103, 104, 105, 101, 5001};
    deliverResult(twelve);
    ASSERT_TRUE(until([&] { return lottery->state() == C::kTurning; })) << "explosion ended";
    const double turning = frames->now();
    EXPECT_TRUE(lottery->tenEffect()->isVisible());
    EXPECT_EQ(shownIds(lottery->tenEffect()),
              (std::vector<int32_t>{101, 102, 103, 104, 105, 101, 102, 103, 104, 105}));
    ASSERT_TRUE(until([&] { return lottery->state() == C::kShown; }));
    EXPECT_NEAR(frames->now() - turning, 1.3, 1.0 / 60 + 1e-3);
    EXPECT_TRUE(lottery->bigPanel()->isVisible());
    EXPECT_EQ(lottery->tenEffect()->flipIndex(), 11);
    EXPECT_EQ(bag->itemCount(101), 3) << "every item of the result is in the bag";
    EXPECT_EQ(bag->itemCount(5001), 1);
    EXPECT_EQ(firstTenDrawDone(), 1u);
    EXPECT_TRUE(lottery->firstDrawLabel()->isVisible()) << "until the next opening";

    // Another draw from the result goes straight to the wait.
    drawTen(ll::kTenAgain);
    EXPECT_EQ(lottery->state(), C::kWaiting);
    deliverResult({101, 102, 103, 104, 105, 101, 102});
    ASSERT_TRUE(until([&] { return lottery->state() == C::kTurning; }));
    EXPECT_EQ(shownIds(lottery->tenEffect()),
              (std::vector<int32_t>{101, 102, 103, 104, 105, 101, 102, -1, -1, -1}));
    tap(ll::kHeroClose2);
    EXPECT_EQ(findPopup("GambleLayer", root), lottery) << "the close button is not shown yet";
}

// Results that arrive while no draw waits for them are not shown, but their items reach the
// bag; a press while the cards turn takes nothing.
TEST_F(HeroLottery, OnlyTheAwaitedResultIsShownAndNoDrawStartsWhileTheCardsTurn) {
    GambleLayer* lottery = open();
    deliverResult({101});  // state 0
    EXPECT_EQ(shownIds(lottery->tenEffect())[0], -1);
    EXPECT_EQ(bag->itemCount(101), 1);
    EXPECT_EQ(firstTenDrawDone(), 0u) << "no ten-draw was made";

    drawTen();
    const int32_t paid = diamonds();
    deliverResult({102});
    ASSERT_TRUE(until([&] { return lottery->state() == C::kTurning; }));
    deliverResult({103});  // state 4
    lottery->onDrawTen();
    lottery->onDrawOne();
    frames->step(3);
    EXPECT_EQ(world.server().requestsNamed("NET_SIC_take_out_ten").size(), 1u);
    EXPECT_TRUE(world.server().requestsNamed("NET_SIC_take_out_sim").empty());
    EXPECT_EQ(diamonds(), paid);
    ASSERT_TRUE(until([&] { return lottery->state() == C::kShown; }));
    EXPECT_EQ(firstTenDrawDone(), 1u) << "the ten-draw's result marks the first ten-draw";
    deliverResult({104});  // state 5
    EXPECT_EQ(shownIds(lottery->tenEffect())[0], 102);
    for (uint32_t item : {101u, 102u, 103u, 104u}) EXPECT_EQ(bag->itemCount(item), 1) << item;
}

// A draw the diamonds do not reach, or that cannot be sent, costs nothing and waits for
// nothing.
TEST_F(HeroLottery, ADrawThatIsNotSentIsNotPaid) {
    GambleLayer* lottery = open();
    setDiamonds(kTenPrice - 1);
    tap(ll::kTen);
    EXPECT_EQ(notices, std::vector<std::string>{"diam_not_enough"});
    setDiamonds(kDiamonds);
    SimpleNetSession::instance()->close();
    tap(ll::kTen);
    EXPECT_EQ(lottery->state(), C::kOpened);
    EXPECT_EQ(diamonds(), kDiamonds);
    EXPECT_TRUE(lottery->panel()->isVisible());
    EXPECT_TRUE(state->resyncPending());
}

// A result the door gives up on ends the wait as a reveal's end does, after the player was told
// of the lost connection (the session is closed); the close buttons are back.
TEST_F(HeroLottery, AWaitWithoutResultEndsWhenTheDoorGivesItUp) {
    GambleLayer* lottery = open();
    drawTen();
    EXPECT_TRUE(state->awaiting(LotteryStore::kTakeOutAnswer));
    frames->stepBy(AnswerWatch::kTimeoutSeconds - 1);
    EXPECT_NE(lottery->state(), C::kShown) << "the draw is still awaited";
    frames->stepBy(1);
    ASSERT_TRUE(frames->stepUntil([&] { return lottery->state() == C::kShown; }));
    EXPECT_FALSE(SimpleNetSession::instance()->isConnected()) << "told as the lost connection";
    frames->step();
    EXPECT_TRUE(lottery->bigPanel()->isVisible());
    tap(ll::kHeroClose2);
    EXPECT_EQ(findPopup("GambleLayer", root), nullptr);
}

// A result whose count names more ids than it holds, or a negative count, is no result: the bag
// and the lottery drop it, and the draw's wait ends at once as an unanswered one (the reveal
// given up, the session closed as a lost connection) rather than running on until the player
// closes the lottery.
TEST_F(HeroLottery, AResultWithABadCountIsNotAResult) {
    GambleLayer* lottery = open();
    for (int32_t count : {3, -1}) {
        SCOPED_TRACE(count);
        if (!SimpleNetSession::instance()->client().isConnected()) {
            ASSERT_NO_FATAL_FAILURE(connectGameSession(world.port()));
            ASSERT_TRUE(world.server().waitForClient(5000));
        }
        drawTen(count == 3 ? ll::kTen : ll::kTenAgain);  // the second from the result's panel
        ASSERT_TRUE(until([&] { return lottery->state() == C::kWaiting; }));
        NetWriter result("NET_SIS_take_out_result", 16);  // room for one id
        result.i32At(8, count);
        result.u32At(12, 101);
        deliver(result.bytes());
        EXPECT_EQ(lottery->state(), C::kShown) << "the wait ends";
        EXPECT_TRUE(until([] { return !SimpleNetSession::instance()->client().isConnected(); }));
    }
    EXPECT_EQ(bag->itemCount(101), 0);
}

TEST_F(HeroLottery, AnEmptyResultEndsTheRevealWithoutItems) {
    GambleLayer* lottery = open();
    drawTen();
    deliverResult({});
    ASSERT_TRUE(until([&] { return lottery->state() == C::kShown; }));
    EXPECT_EQ(shownIds(lottery->tenEffect()), std::vector<int32_t>(10, -1));
}

}  // namespace
