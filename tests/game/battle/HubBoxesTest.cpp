/*
 * Drives the three confirm boxes of the battle hub through small layouts and checks what they
 * leave behind: the event lines in hubEvents, the requests that reached the loopback server and
 * the fields of the player's state. The diamonds are set before a box is filled with its show
 * call, and the box is then answered by a tap or a direct call. The prompt is only hidden and
 * stays a child of the scene, while the hunt and change boxes leave the scene once their OK goes
 * through.
 */
#include <gtest/gtest.h>

#include "engine/extension/CCControlButton.h"
#include "game/battle/RefreshMatchNotice.h"
#include "game/battle/RefreshRouShanNotice.h"
#include "game/battle/TranscriptPrompt.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"
#include "game/data/StringTable.h"
#include "game/foundation/SimpleNetSession.h"
#include "tests/game/battle/HubBoxFixture.h"

namespace {

using Lines = std::vector<std::string>;
using hub_boxes::kCancel;
using hub_boxes::kOk;
using hub_boxes::kOutside;

class HubBoxesTest : public HubBoxTest {
protected:
    // This and the next two helpers read a new box on every call. The cast inside open() gives
    // null when the layout's root is of another class, hence the ASSERT_NE before first use.
    TranscriptPrompt* prompt() {
        return open<TranscriptPrompt>("TranscriptPrompt", TranscriptPromptLoader::loader(),
                                      "layout/interface/jrfb.ccbi");
    }
    RefreshRouShanNotice* huntBox() {
        return open<RefreshRouShanNotice>("RefreshRouShanNotice",
                                          RefreshRouShanNoticeLoader::loader(),
                                          "layout/interface/unsealrefurbish.ccbi");
    }
    RefreshMatchNotice* changeBox() {
        return open<RefreshMatchNotice>("RefreshMatchNotice", RefreshMatchNoticeLoader::loader(),
                                        "layout/interface/hyg.ccbi");
    }
};

TEST_F(HubBoxesTest, ThePromptBuysABattleOnlyWithThirtyDiamonds) {
    TranscriptPrompt* box = prompt();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible()) << "hidden once read";

    setDiamonds(29);
    box->showForStage(7, 1);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(text(box->cost()), "30");
    EXPECT_FALSE(box->confirmButton()->isEnabled());
    EXPECT_TRUE(box->confirmButton()->isGrayScale());
    // Called directly because the button is disabled at 29 diamonds; this shows that the handler
    // itself holds back the purchase and does not rely on the button.
    box->onClickedOK(nullptr, 0);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(hubEvents.empty()) << "29 diamonds: OK only hides";

    setDiamonds(30);
    // Filled again, since the last OK hid the box; 30 is exactly the price and is enough.
    box->showForStage(7, 1);
    EXPECT_TRUE(box->confirmButton()->isEnabled());
    EXPECT_FALSE(box->confirmButton()->isGrayScale());
    tap(kOk);
    EXPECT_FALSE(box->isVisible());
    // The order counts: the battle is bought before the stage is confirmed. The outer parentheses
    // keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(hubEvents, (Lines{"BattleBought", "TranscriptConfirm 7 1"}));
    EXPECT_EQ(box->getParent(), scene) << "the hub keeps its prompt";
}

TEST_F(HubBoxesTest, AContestPromptKeepsTheStarsWonAndStartsTheBattle) {
    TranscriptPrompt* box = prompt();
    ASSERT_NE(box, nullptr);
    setDiamonds(30);
    // Zeroed first, so that the 2 found at the end must have been written by this OK.
    state->battleBestStars = 0;
    box->showForContest(501, 2, 2, "rival");
    EXPECT_EQ(text(box->message()), StringTable::shared().get("from_transcript_for_match"));
    tap(kOk);
    EXPECT_EQ(hubEvents, Lines{"StartContest 501 2 rival"}) << "no battle count is bought";
    EXPECT_EQ(state->battleBestStars, 2);
}

TEST_F(HubBoxesTest, CancelAndAnOutsideTapOnlyHideThePrompt) {
    TranscriptPrompt* box = prompt();
    ASSERT_NE(box, nullptr);
    setDiamonds(100);
    // The panel spans x 24 to 72 and y 16 to 48, so (60, 32) falls on Cancel inside it and (4, 60)
    // beside it.
    for (const CCPoint& where : {kCancel, kOutside}) {
        box->showForStage(7, 0);
        tap(where);
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(box->getParent(), scene);
    }
    EXPECT_TRUE(hubEvents.empty());
}

TEST_F(HubBoxesTest, TheHuntBoxPaysWithExactlyThePriceAndMarksTheHunt) {
    // One row for each mode of the box. The price serves both as the amount shown and as the limit
    // tested, once with one diamond less and once exactly.
    struct Case {
        int32_t mode;
        int32_t price;
        const char* request;
        size_t timeField;
        const char* title;
        const char* event;
    };
    const Case cases[] = {
        {RefreshRouShanNotice::kRefresh, 50, "NET_SIC_refresh_meat_hill",
         PlayerRecord::kMeatHillRefreshTime, "refresh_roshan_title", "RoshanRefreshed 2"},
        {RefreshRouShanNotice::kOpen, RefreshRouShanNotice::kOpenPrice, "NET_SIC_open_meat_hill",
         PlayerRecord::kMeatHillOpenTime, "open_roshan_title", "RoshanRefreshed 1"},
    };
    for (const Case& c : cases) {
        hubEvents.clear();
        // Cleared so that matching the server clock further down proves that the payment wrote the
        // field.
        state->record().setU32At(c.timeField, 0);
        RefreshRouShanNotice* box = huntBox();
        ASSERT_NE(box, nullptr);
        // With 49 diamonds for a price of 50 the button is grey but still takes the tap, unlike
        // the prompt's, and answers with a notice.
        setDiamonds(c.price - 1);
        box->showFor(c.mode, c.price);
        EXPECT_EQ(text(box->title()), StringTable::shared().get(c.title));
        EXPECT_EQ(text(box->cost()), std::to_string(c.price));
        EXPECT_TRUE(box->confirmButton()->isGrayScale());
        tap(kOk);
        EXPECT_EQ(hubEvents, Lines{"Notice diamond_not_enough"}) << c.request;
        EXPECT_EQ(box->getParent(), scene) << "short: the box stays";
        EXPECT_TRUE(server.requestsNamed(c.request).empty());

        hubEvents.clear();
        setDiamonds(c.price);
        box->showFor(c.mode, c.price);
        tap(kOk);
        const std::vector<Bytes> requests = sent(c.request, 1);
        // Each row has a request name of its own, so the first row's request cannot be counted in
        // the second.
        ASSERT_EQ(requests.size(), 1u) << c.request;
        EXPECT_EQ(requests[0].size(), 8u);
        EXPECT_EQ(state->record().u32At(c.timeField), ServerClock::instance()->now().value());
        EXPECT_EQ(hubEvents, Lines{c.event});
        EXPECT_EQ(box->getParent(), nullptr);
    }
}

TEST_F(HubBoxesTest, AHuntRequestThatDidNotGoOutMarksNothing) {
    RefreshRouShanNotice* box = huntBox();
    ASSERT_NE(box, nullptr);
    setDiamonds(500);
    box->showFor(RefreshRouShanNotice::kRefresh, 50);
    // Closed after filling and before the tap: 500 diamonds cover the price of 50, so it is the
    // sending alone that fails.
    SimpleNetSession::instance()->close();
    tap(kOk);
    EXPECT_EQ(state->record().u32At(PlayerRecord::kMeatHillRefreshTime), 0u);
    EXPECT_TRUE(hubEvents.empty());
    EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(HubBoxesTest, TheChangeBoxSendsOnlyWhenFilledForAChange) {
    RefreshMatchNotice* unfilled = changeBox();
    ASSERT_NE(unfilled, nullptr);
    // This box was never filled with showForChange, so OK just closes it. The single request
    // counted at the end covers this box as well.
    unfilled->onClickedOK(nullptr, 0);
    EXPECT_EQ(unfilled->getParent(), nullptr);

    setDiamonds(20);
    RefreshMatchNotice* box = changeBox();
    ASSERT_NE(box, nullptr);
    box->showForChange(40);
    EXPECT_FALSE(box->confirmButton()->isEnabled()) << "short of diamonds";
    EXPECT_TRUE(box->confirmButton()->isGrayScale());
    setDiamonds(40);
    box->showForChange(40);
    EXPECT_EQ(text(box->cost()), "40");
    EXPECT_EQ(text(box->title()), StringTable::shared().get("change_match_player_title"));
    tap(kOk);
    const std::vector<Bytes> requests = sent("NET_SIC_contest_refresh", 1);
    ASSERT_EQ(requests.size(), 1u) << "the unfilled box sent nothing";
    EXPECT_EQ(requests[0].size(), 8u);
    EXPECT_EQ(hubEvents, Lines{"MatchRefreshed"});
    EXPECT_EQ(box->getParent(), nullptr);
}

}  // namespace
