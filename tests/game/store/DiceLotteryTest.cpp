/*
 * Drives the dice lottery popup through taps, stepped frames and messages from a test server, and
 * checks what it shows, sends, charges and grants. A draw or refresh is charged once its request
 * has gone out, and its answer then brings a new pool to the store. The popup moves from ready to
 * rolling to showing and back to ready, while the reward is granted when the answer arrives,
 * whether or not the popup is still open. Pools, balance, bag and clock are shared fixture state,
 * so the tests that loop over cases put back what the previous case changed.
 */
#include <gtest/gtest.h>

#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/foundation/ClientStateRegistry.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/store/GambleMsgbox.h"
#include "game/store/NewGambleLayer.h"
#include "game/store/RewardIcon.h"
#include "game/store/openNewGambleLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/openPopup.h"
#include "tests/game/store/LotteryLayouts.h"
#include "tests/game/store/LotteryScreenTest.h"

namespace {

namespace ll = lottery_layouts;
using State = NewGambleLayer::State;

// Tests that load no pool of their own rely on the one the base fixture provides, whose cells show
// rewards 1 to 6 with free refreshes left.
class DiceLottery : public LotteryScreenTest {
protected:
    // The dice popup, past its pop-in: at the pop-in's peak the panel reaches over kOutside.
    NewGambleLayer* openDice() {
        NewGambleLayer* dice = openNewGambleLayer();
        frames->step(kPopInFrames);
        return dice;
    }

    // A draw tapped at the dice; its request has reached the server.
    void draw() {
        // The count is taken before the tap, so a test that draws several times waits for its
        // newest request and not for an earlier one. ASSERT_TRUE needs a void function, which is
        // why this helper returns nothing.
        const size_t sent = world.server().requestsNamed("NET_SIC_normal_diamond_lottery").size();
        tap(ll::kDraw);
        ASSERT_TRUE(waitForRequests("NET_SIC_normal_diamond_lottery", sent + 1));
    }

    // The ids come in cell order, so comparing the result checks both which cells are hidden and
    // where the others stand.
    static std::vector<int32_t> visibleCells(NewGambleLayer* dice) {
        std::vector<int32_t> shown;
        for (RewardIcon* cell : dice->mRewardIcon)
            if (cell->isVisible()) shown.push_back(cell->rewardId);
        return shown;
    }

    // The face of the die shown, 0 for none.
    static int face(NewGambleLayer* dice) {
        // The faces are the children of the die tagged 1 to 6; the search ends at the first
        // visible one.
        for (int number = 1; number <= 6; ++number)
            if (dice->die()->getChildByTag(number)->isVisible()) return number;
        return 0;
    }

    static bool isRed(const ccColor3B& colour) {
        return colour.r == 255 && colour.g == 0 && colour.b == 0;
    }

    // This is the starting pool reversed. No place keeps its reward, so a cell that was not
    // updated shows up in every position.
    const LotteryStore::Pool kNextPool = {6, 5, 4, 3, 2, 1};
    // Two phases in frames of 10 ms; the two extra frames make up for the fraction that the cast
    // to int drops.
    static constexpr int kPopInFrames = static_cast<int>(2 * PopLayer::kPopInPhase / 0.01f) + 2;
};

TEST_F(DiceLottery, TheCellsShowThePoolWithTheirRewards) {
    NewGambleLayer* dice = openDice();
    ASSERT_NE(dice, nullptr);
    EXPECT_EQ(dice->kind(), LotteryStore::kDiceKind);
    EXPECT_EQ(visibleCells(dice), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    // Places count from 0 and rewards from 1 in this pool, so index 1 holds reward 2.
    RewardIcon* item = dice->mRewardIcon[1];  // reward 2: item 5001 x 3, glow of colour 2
    EXPECT_STREQ(item->countLabel()->getString(), "x 3");
    EXPECT_TRUE(item->cover()->isVisible());
    EXPECT_TRUE(item->glow()->isVisible());
    EXPECT_FALSE(item->fullGlow()->isVisible());
    EXPECT_STREQ(dice->mRewardIcon[0]->countLabel()->getString(), "500") << "not an item: no x";
    EXPECT_STREQ(dice->mRewardIcon[0]->chanceLabel()->getString(), "40%");
    EXPECT_FALSE(dice->mRewardIcon[0]->cover()->isVisible());
    EXPECT_TRUE(dice->mRewardIcon[2]->fullGlow()->isVisible());
    EXPECT_STREQ(dice->drawPriceLabel()->getString(), "10");
    EXPECT_FALSE(isRed(dice->drawPriceLabel()->getColor()));
    EXPECT_EQ(openNewGambleLayer(), dice) << "the open lottery is reused";
}

// Pool, reward and hero-reward ids the tables lack hide their cells.
TEST_F(DiceLottery, CellsWhoseRewardsTheTablesLackAreHidden) {
    // 77 and 0 have no reward of their own, while 7 is a reward whose hero reward is missing. That
    // leaves 1, 4 and 6 visible.
    loadDicePool({1, 77, 7, 4, 0, 6}, 0);
    EXPECT_EQ(visibleCells(openDice()), (std::vector<int32_t>{1, 4, 6}));
}

TEST_F(DiceLottery, TheThirdFreeRefreshMakesTheNextOnePaid) {
    struct Case {
        uint32_t freeUsed;  // the answer's +8
        int16_t countAfter;
        bool nextPaid;
    };
    // Both cases start with two refreshes used. An answer of 1 makes the count 2 + 1 = 3, so the
    // next refresh costs diamonds; an answer of 0 leaves it at 2 and the next one free. The count
    // follows the answer, not the tap.
    const Case cases[] = {{1, 3, true}, {0, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freeUsed);
        loadDicePool(kDicePool, 2);
        NewGambleLayer* dice = openDice();
        EXPECT_TRUE(dice->freePad()->isVisible());
        // Three refreshes are free and two are used, so 3 - 2 = 1 is left.
        EXPECT_STREQ(dice->freeRefreshesLabel()->getString(), "1");
        EXPECT_FALSE(dice->refreshPriceLabel()->isVisible());

        tap(ll::kRefresh);
        auto* box = dynamic_cast<GambleMsgbox*>(findPopup("GambleMsgbox", root));
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->paid());
        EXPECT_TRUE(box->freeButton()->isVisible());
        EXPECT_FALSE(box->paidPad()->isVisible());
        // The second case finds the first case's request still recorded, so the wait has to be for
        // one more than the present count.
        const size_t sent = world.server().requestsNamed("NET_SIC_refresh_lottery_id").size();
        tap(ll::kConfirmFree);
        ASSERT_TRUE(waitForRequests("NET_SIC_refresh_lottery_id", sent + 1));
        const Bytes request = world.server().requestsNamed("NET_SIC_refresh_lottery_id").back();
        ASSERT_EQ(request.size(), 9u);
        // The last of the nine bytes carries the kind of the pool to refresh, 2 for the dice.
        EXPECT_EQ(request[8], 2);
        EXPECT_TRUE(lottery->refreshPending());
        EXPECT_EQ(findPopup("GambleMsgbox", root), nullptr);
        EXPECT_EQ(state->record().diamonds(), kDiamonds) << "a free refresh costs nothing";

        deliver(refreshAnswer(c.freeUsed, 2, kNextPool));
        EXPECT_FALSE(lottery->refreshPending());
        EXPECT_EQ(lottery->refreshCount(2), c.countAfter);
        EXPECT_EQ(visibleCells(dice), (std::vector<int32_t>{6, 5, 4, 3, 2, 1}));
        EXPECT_EQ(dice->freePad()->isVisible(), !c.nextPaid);
        EXPECT_EQ(dice->refreshPriceLabel()->isVisible(), c.nextPaid);
        EXPECT_EQ(dice->diamondIcon()->isVisible(), c.nextPaid);

        tap(ll::kRefresh);
        box = dynamic_cast<GambleMsgbox*>(findPopup("GambleMsgbox", root));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->paid(), c.nextPaid);
        EXPECT_EQ(box->paidPad()->isVisible(), c.nextPaid);
        // An open lottery is reused by the next opening, so it is closed here and the following
        // case gets a popup built from its own pool and count.
        box->close();
        dice->close();
        frames->step();
    }
}

TEST_F(DiceLottery, APaidRefreshIsPaidOnceSentAndRedWhenShort) {
    // Three refreshes used means that none is free, so the price applies from the start.
    loadDicePool(kDicePool, 3);
    // One diamond short is the nearest balance that must be refused: the price turns red and the
    // tap gives a notice in place of the message box.
    setDiamonds(kRefreshPrice - 1);
    NewGambleLayer* dice = openDice();
    EXPECT_STREQ(dice->refreshPriceLabel()->getString(), "20");
    EXPECT_TRUE(isRed(dice->refreshPriceLabel()->getColor()));
    tap(ll::kRefresh);
    EXPECT_EQ(findPopup("GambleMsgbox", root), nullptr);
    EXPECT_EQ(notices, std::vector<std::string>{"diam_not_enough"});

    setDiamonds(kDiamonds);
    // The popup is opened again so that its price colour is checked against the new balance.
    dice->close();
    dice = openDice();
    EXPECT_FALSE(isRed(dice->refreshPriceLabel()->getColor()));
    tap(ll::kRefresh);
    auto* box = dynamic_cast<GambleMsgbox*>(findPopup("GambleMsgbox", root));
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->priceLabel()->getString(), "20");
    tap(ll::kConfirmPaid);
    // A total of one request also shows that the refused tap sent nothing. The price is gone
    // although no answer has been delivered, so payment goes with sending.
    ASSERT_TRUE(waitForRequests("NET_SIC_refresh_lottery_id", 1));
    EXPECT_EQ(state->record().diamonds(), kDiamonds - kRefreshPrice);
}

// Nothing is paid, pending or awaited unless the request went out.
TEST_F(DiceLottery, ARequestThatCannotBeSentCostsNothing) {
    loadDicePool(kDicePool, 3);
    NewGambleLayer* dice = openDice();
    // With the session closed the popup's draw and the store's refresh both fail to send, which
    // covers the two paths that charge diamonds.
    SimpleNetSession::instance()->close();
    tap(ll::kDraw);
    EXPECT_EQ(dice->state(), State::kReady);
    EXPECT_EQ(lottery->drawsAwaited(), 0);
    EXPECT_FALSE(lottery->sendRefresh(true));
    EXPECT_FALSE(lottery->refreshPending());
    EXPECT_EQ(state->record().diamonds(), kDiamonds);
    // Although nothing was charged, the failed sends leave the account due to be read again.
    EXPECT_TRUE(state->resyncPending());
}

TEST_F(DiceLottery, ADrawTheDiamondsDoNotReachSendsNothing) {
    setDiamonds(kDrawPrice - 1);
    NewGambleLayer* dice = openDice();
    EXPECT_TRUE(isRed(dice->drawPriceLabel()->getColor()));
    tap(ll::kDraw);
    EXPECT_EQ(dice->state(), State::kReady);
    EXPECT_EQ(notices, std::vector<std::string>{"diam_not_enough"});
    // A few frames give a request sent by mistake the time to reach the server; checking at once
    // could miss it.
    frames->step(5);
    EXPECT_TRUE(world.server().requestsNamed("NET_SIC_normal_diamond_lottery").empty());
}

TEST_F(DiceLottery, ASecondRefreshBeforeTheAnswerOpensNothing) {
    NewGambleLayer* dice = openDice();
    tap(ll::kRefresh);
    tap(ll::kConfirmFree);
    ASSERT_TRUE(waitForRequests("NET_SIC_refresh_lottery_id", 1));
    tap(ll::kRefresh);
    EXPECT_EQ(findPopup("GambleMsgbox", root), nullptr);
    // While an answer is awaited the store itself returns 0 for a new refresh, so the rule does
    // not rest on the popup alone.
    EXPECT_EQ(lottery->requestRefresh(2), 0);
    // A draw waits for its own answer; a pending refresh is not ended by it.
    draw();
    // The result ends the wait for the draw but not the one for the refresh. The popup is not
    // ready yet, since it still has to roll or show the won cell.
    deliver(lotteryResult(2, kNextPool, 1));
    EXPECT_TRUE(lottery->refreshPending());
    EXPECT_NE(dice->state(), State::kReady);
}

// The answers change only the pool of their kind; a kind above 2 or a message shorter than
// 37 bytes is dropped.
TEST_F(DiceLottery, AnswersChangeThePoolOfTheirKindOnly) {
    // Six equal ids match no other pool in this test, so equality with it proves that a message
    // was applied.
    const LotteryStore::Pool fresh = {9, 9, 9, 9, 9, 9};
    Bytes shortResult = lotteryResult(0, fresh, 0);
    shortResult.pop_back();
    // Byte 4 is set to the shortened length, so the frame agrees with its contents and is turned
    // down for being 36 bytes long, one under the minimum.
    shortResult[4] = 36;
    Bytes shortRefresh = refreshAnswer(1, 0, fresh);
    shortRefresh.pop_back();
    shortRefresh[4] = 36;
    struct Case {
        const char* what;
        Bytes message;
        bool changesPool0;
        int16_t count0;
    };
    // Only the refresh of kind 0 raises the count, by the 1 it carries; a dice result replaces the
    // pool and leaves the count at 0.
    const Case cases[] = {
        {"a dice result of kind 0", lotteryResult(0, fresh, 1), true, 0},
        {"a refresh of kind 0", refreshAnswer(1, 0, fresh), true, 1},
        {"a dice result of kind 3", lotteryResult(3, fresh, 1), false, 0},
        {"a refresh of kind 3", refreshAnswer(1, 3, fresh), false, 0},
        {"a short dice result", shortResult, false, 0},
        {"a short refresh", shortRefresh, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs kinds 0 and 1 put back. The second case leaves kind 0 with the fresh
        // pool and a count of 1, which later cases expect to be gone, and a kind 1 that was
        // already fresh would end the wait below too early.
        loadDicePool(kDicePool, 0);
        // A kind-1 refresh behind it tells when the first was handled.
        ASSERT_TRUE(world.server().sendFrame({c.message, refreshAnswer(0, 1, fresh)}));
        ASSERT_TRUE(frames->stepUntil([&] { return lottery->idsOf(1) == fresh; }));
        EXPECT_EQ(lottery->idsOf(0) == fresh, c.changesPool0);
        EXPECT_EQ(lottery->refreshCount(0), c.count0);
        EXPECT_EQ(lottery->idsOf(2), kDicePool);
        EXPECT_EQ(lottery->refreshCount(2), 0);
        EXPECT_EQ(bag->itemCount(5001), 0) << "nothing granted";
    }
    EXPECT_EQ(lottery->idsOf(3), LotteryStore::Pool{}) << "no kind 3";
}

TEST_F(DiceLottery, TheCountdownRunsToTheNextSevenOrNineOClock) {
    struct Case {
        tagDWORDTime at;
        int seconds;
    };
    // The targets are 7:00 and 21:00. From 12:00 it is 9 hours to 21:00. At exactly 21:00 the
    // countdown does not show zero but already runs the 10 hours to 7:00, and from 23:00 on the
    // last of May it runs 8 hours into June.
    const Case cases[] = {
        {tagDWORDTime(2013, 5, 10, 6, 59, 30), 30},
        {tagDWORDTime(2013, 5, 10, 12, 0, 0), 9 * 3600},
        {tagDWORDTime(2013, 5, 10, 21, 0, 0), 10 * 3600},
        {tagDWORDTime(2013, 5, 31, 23, 0, 0), 8 * 3600},  // into the next month
    };
    NewGambleLayer* dice = openDice();
    for (const Case& c : cases) {
        // The popup stays open while the clock jumps, so one frame must be enough for the label to
        // follow.
        now = c.at;
        frames->step();
        EXPECT_EQ(std::string(dice->countdownLabel()->getString()),
                  UIHelpers::formatDuration(c.seconds))
            << c.seconds;
        EXPECT_TRUE(dice->countdownLabel()->isVisible());
    }
}

// The roll lasts more than a second; a result that comes later is shown at once.
TEST_F(DiceLottery, TheWonCellIsShownOnceTheRollLastedASecondAndTheResultCame) {
    struct Case {
        int framesBeforeResult;  // of 10 ms
        bool waitsForTheSecond;
    };
    // 20 frames are 0.2 s, well inside the shortest roll, and 500 are 5 s, well past it. The
    // longer wait must stay below the time after which an unanswered draw is given up, or the roll
    // would end without a result.
    const Case cases[] = {{20, true}, {500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesBeforeResult);
        loadDicePool(kDicePool, 0);
        NewGambleLayer* dice = openDice();
        const double start = frames->now();
        draw();
        EXPECT_EQ(dice->state(), State::kRolling) << "the layout's transform is empty";
        EXPECT_FALSE(dice->closeButton()->isVisible());
        EXPECT_TRUE(dice->die()->getChildByTag(NewGambleLayer::kRollingDieTag)->isVisible());
        // Waiting for the request in draw() has already used some frames, which are taken off
        // here. If it took 0.05 s, 5 of the 20 frames are gone and 15 remain.
        frames->step(c.framesBeforeResult - static_cast<int>((frames->now() - start) / 0.01));
        deliver(lotteryResult(2, kNextPool, 4));
        // An early result must not cut the roll short: the state is checked 0.05 s before the
        // shortest roll ends, and the change has to come less than 0.05 s after it.
        if (c.waitsForTheSecond) {
            while (frames->now() - start < NewGambleLayer::kShortestRoll - 0.05) frames->step();
            EXPECT_EQ(dice->state(), State::kRolling);
            ASSERT_TRUE(frames->stepUntil([&] { return dice->state() == State::kShowing; }));
            EXPECT_LT(frames->now() - start, NewGambleLayer::kShortestRoll + 0.05);
        } else {
            if (dice->state() != State::kShowing) frames->step();
            EXPECT_EQ(dice->state(), State::kShowing);
        }
        EXPECT_EQ(face(dice), 4);
        dice->close();
        frames->step();
    }
}

// The won cell keeps its place's face; the reward is granted when the result arrives, whatever
// the popup shows; three seconds later the new pool.
TEST_F(DiceLottery, TheDrawnRewardIsGrantedAndTheNewPoolShown) {
    struct Case {
        uint32_t drawn;
        std::vector<int32_t> cellsShown;
        int face;
        int32_t items;
        bool hero;
    };
    // The face is the reward's place in the pool that was drawn from. Reward 2 stands second there
    // but fifth in the next pool, so a face of 5 would mean that the new pool had been used too
    // soon.
    const Case cases[] = {
        {2, {2}, 2, 3, false},  // item x 3 of type 5
        {3, {3}, 3, 0, true},   // hero reward 1
        {1, {1}, 1, 0, false},  // wood: the server's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        loadDicePool(kDicePool, 0);
        // A new bag and hero list let each case count its grants from zero.
        bag.emplace();
        heroes.emplace();
        NewGambleLayer* dice = openDice();
        draw();
        EXPECT_EQ(state->record().diamonds(), kDiamonds - kDrawPrice);
        // The balance is restored once the price has been checked, or the next case would start
        // one draw price short.
        setDiamonds(kDiamonds);
        deliver(lotteryResult(2, kNextPool, c.drawn));
        EXPECT_EQ(bag->itemCount(5001), c.items) << "granted on arrival";
        const tagHero* hero = heroes->findHero(101);
        ASSERT_EQ(hero != nullptr, c.hero);
        if (hero) {
            EXPECT_EQ(hero->quality, 2);
            EXPECT_EQ(hero->starLevel, 3);
            EXPECT_EQ(hero->elite, 1);
        }
        ASSERT_TRUE(frames->stepUntil([&] { return dice->state() == State::kShowing; }));
        EXPECT_EQ(visibleCells(dice), c.cellsShown);
        EXPECT_EQ(face(dice), c.face);
        EXPECT_FALSE(dice->die()->getChildByTag(NewGambleLayer::kRollingDieTag)->isVisible());
        // With the won cell shown for 3 s, this steps 300 - 5 = 295 frames and still expects it;
        // the 10 frames after that pass the limit.
        frames->step(static_cast<int>(NewGambleLayer::kShowWon / 0.01) - 5);
        EXPECT_EQ(dice->state(), State::kShowing);
        frames->step(10);
        EXPECT_EQ(dice->state(), State::kReady);
        EXPECT_EQ(visibleCells(dice), (std::vector<int32_t>{6, 5, 4, 3, 2, 1}));
        EXPECT_TRUE(dice->closeButton()->isVisible());
        EXPECT_FALSE(dice->die()->isVisible());
        EXPECT_EQ(bag->itemCount(5001), c.items) << "granted once";
        dice->close();
        frames->step();
    }
}

TEST_F(DiceLottery, APopupClosedMidRollStillGetsItsRewardOnce) {
    ASSERT_NE(openDice(), nullptr);
    draw();
    // A tap outside the panel closes the popup even during a roll, and the store goes on waiting
    // for the result.
    tap(login_layouts::kOutside);
    EXPECT_EQ(findPopup("NewGambleLayer", root), nullptr);
    deliver(lotteryResult(2, kNextPool, 2));
    EXPECT_EQ(bag->itemCount(5001), 3);
    // The same message again finds no draw waiting, so the count stays at 3 and does not become 6.
    deliver(lotteryResult(2, kNextPool, 2));
    EXPECT_EQ(bag->itemCount(5001), 3) << "a result no draw asked for grants nothing";
    EXPECT_EQ(lottery->drawsAwaited(), 0);
}

// A result the door gives up on ends the roll with the close button back, the lost connection
// told.
TEST_F(DiceLottery, AMissingResultEndsTheRoll) {
    loadDicePool(kDicePool, 0);
    NewGambleLayer* dice = openDice();
    draw();
    EXPECT_TRUE(state->awaiting(LotteryStore::kDrawAnswer));
    // No result is delivered, so the frames run until the wait is given up, which also closes the
    // session.
    ASSERT_TRUE(frames->stepUntil([&] { return dice->state() == State::kReady; }));
    EXPECT_FALSE(SimpleNetSession::instance()->isConnected());
    EXPECT_TRUE(dice->closeButton()->isVisible());
    EXPECT_EQ(visibleCells(dice), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

// A result the draw cannot take, another pool's or one whose reward no cell shows or the tables
// lack, ends the roll at once as one that never came: nothing granted, the close button back,
// the lost connection told (the session closed), whose new login reads the account again.
TEST_F(DiceLottery, AResultTheDrawCannotTakeEndsTheRollAsALostConnection) {
    struct Case {
        const char* what;
        LotteryStore::Pool pool;
        uint8_t kind;
        uint32_t drawn;
    };
    // The first two results carry the wrong kind. 8 and 99 stand in no cell of the pool. 77 and 7
    // do stand in a cell, but 77 has no reward and 7 has no hero reward, so nothing could be
    // granted for them.
    const Case cases[] = {
        {"another pool's result", kDicePool, 0, 2},
        {"the other pool's result", kDicePool, 1, 3},
        {"a reward in no cell", kDicePool, 2, 8},
        {"a reward the table lacks", kDicePool, 2, 99},
        {"a cell whose reward the table lacks", {1, 77, 3, 4, 5, 6}, 2, 77},
        {"a cell whose hero reward the table lacks", {1, 2, 3, 4, 5, 7}, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case ends with the session closed, so the next one connects again. The accepted
        // count is read before connecting, so the wait ends only when the server has taken the new
        // connection.
        if (!SimpleNetSession::instance()->isConnected()) {
            const int accepted = world.server().clientsAccepted();
            ASSERT_NO_FATAL_FAILURE(connectGameSession(world.port()));
            ASSERT_TRUE(
                frames->stepUntil([&] { return world.server().clientsAccepted() > accepted; }));
        }
        loadDicePool(c.pool, 0);
        bag.emplace();
        heroes.emplace();
        NewGambleLayer* dice = openDice();
        draw();
        deliver(lotteryResult(c.kind, kNextPool, c.drawn));
        EXPECT_FALSE(state->awaiting(LotteryStore::kDrawAnswer));
        EXPECT_EQ(lottery->drawsAwaited(), 0);
        EXPECT_FALSE(SimpleNetSession::instance()->isConnected()) << "the lost connection told";
        // The roll ends without waiting for its shortest time, because there is no won cell to
        // show.
        EXPECT_EQ(dice->state(), State::kReady);
        EXPECT_TRUE(dice->closeButton()->isVisible());
        EXPECT_FALSE(dice->die()->isVisible());
        EXPECT_EQ(bag->itemCount(5001), 0);
        EXPECT_TRUE(heroes->heroes().empty());
        dice->close();
        frames->step();
    }
}

// The reset of the client's state before a new login: the waits of the last session end with
// it, whatever the store kept.
TEST_F(DiceLottery, TheResetForgetsPoolsCountsAndWaits) {
    // Both waits are started through the store without a popup, so that the reset has a pending
    // refresh and an awaited draw to clear.
    ASSERT_TRUE(lottery->sendRefresh(false));
    ASSERT_TRUE(lottery->sendDraw());
    ClientStateRegistry::instance()->resetAll();
    EXPECT_FALSE(lottery->refreshPending());
    EXPECT_EQ(lottery->drawsAwaited(), 0);
    EXPECT_EQ(lottery->idsOf(2), LotteryStore::Pool{});
    EXPECT_EQ(lottery->refreshCount(2), 0);
    // The result would have granted three items had the draw still been awaited.
    deliver(lotteryResult(2, kNextPool, 2));
    EXPECT_EQ(bag->itemCount(5001), 0) << "the draw of the last session is not granted";
}

}  // namespace
