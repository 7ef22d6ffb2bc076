/*
 * The tests drive contest cards and the contest prize box by taps at fixed points, then compare
 * the widgets with what was filled in and the bus events with the text lines gathered in
 * hubEvents. A card gets its opponent through fill, and its taps answer with events that carry
 * those same values. The prize box takes the rank from the player's record and the amounts from
 * the reward data, so a rank has to be set before show is called. The files a test needs are
 * written in constructors, before SetUp loads the rewards.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCSprite.h"
#include "game/battle/ContestMatchBtn.h"
#include "game/battle/ContestMatchPrize.h"
#include "game/data/ContestRewardData.h"
#include "game/data/PlayerState.h"
#include "game/data/RankStore.h"
#include "game/data/StringTable.h"
#include "game/foundation/SimpleNetSession.h"
#include "tests/game/battle/HubBoxFixture.h"
#include "tests/support/RgbaImage.h"

namespace {

using Lines = std::vector<std::string>;
using hub_boxes::kCardBattle;
using hub_boxes::kCardSelect;
using hub_boxes::kOk;
using hub_boxes::kOutside;

// Two cards side by side at x 0 and x 40; the contest rewards of ranks 1 (10 pills, 1000 meat)
// and 2.
class ContestCardsTest : public HubBoxTest {
protected:
    // A card's test layout is 16 wide, so an offset of 40 keeps the two cards from overlapping,
    // and adding it to a tap point of the first card gives the same point on the second.
    static inline const CCPoint kSecond{40, 0};

    ContestCardsTest() {
        sandbox.bundle().write("data/config/contest_reward.xml",
                               "<contest_reward><row id=\"1\" xisui=\"10\" meat=\"1000\"/>"
                               "<row id=\"2\" xisui=\"9\" meat=\"900\"/></contest_reward>");
    }
    // The load reads the reward file the constructor put in the bundle, so that file has to be
    // written before this runs.
    void SetUp() override {
        HubBoxTest::SetUp();
        rewards.emplace();
        rewards->load();
        ranks.emplace();
    }
    // Undoes SetUp in reverse: the two stores go first, and the base takes down the scene after
    // them.
    void TearDown() override {
        ranks.reset();
        rewards.reset();
        HubBoxTest::TearDown();
    }
    ContestMatchBtn* card(const CCPoint& at) {
        return open<ContestMatchBtn>("ContestMatchBtn", ContestMatchBtnLoader::loader(),
                                     "layout/common/match_card.ccbi", at);
    }
    ContestMatchPrize* prize() {
        return open<ContestMatchPrize>("ContestMatchPrize", ContestMatchPrizeLoader::loader(),
                                       "layout/interface/untanglehortation.ccbi");
    }
    // Counts the star sprites on show instead of asking stars(), so a card that keeps the right
    // number but draws another is caught.
    static int shownStars(const ContestMatchBtn* c) {
        int shown = 0;
        for (int32_t s = 0; s < ContestMatchBtn::kMaxStars; ++s)
            shown += c->star(s)->isVisible() ? 1 : 0;
        return shown;
    }

    // The player data's contest rank (0: not ranked); the ranking board's list stays empty,
    // as it is after every login until the board is opened.
    void rankPlayer(int32_t rank) { state->record().setI32At(PlayerRecord::kContestRanking, rank); }

    std::optional<ContestRewardData> rewards;
    std::optional<RankStore> ranks;
};

TEST_F(ContestCardsTest, ACardShowsItsOpponentWithItsStarsClamped) {
    ContestMatchBtn* first = card(CCPointZero);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    struct Case {
        int32_t stars;
        int32_t kept;
        bool perfect;
    };
    // The count is held to 0 to 3: 7 is kept as 3 and still earns the perfect mark, and -1 is kept
    // as 0. The same card is refilled each time, so the step from 7 to -1 also requires the three
    // stars and the mark to be hidden again.
    for (const Case& c : {Case{0, 0, false}, Case{2, 2, false}, Case{3, 3, true}, Case{7, 3, true},
                          Case{-1, 0, false}}) {
        // The arguments are the slot, the opponent's id, the stars, the name and the item and
        // medal rewards, as the events of the later tests show.
        first->fill(1, 501, c.stars, "rival", 30, 60);
        EXPECT_EQ(first->stars(), c.kept) << c.stars;
        EXPECT_EQ(shownStars(first), c.kept) << c.stars;
        EXPECT_EQ(first->perfectMark()->isVisible(), c.perfect) << c.stars;
    }
    EXPECT_EQ(text(first->nameLabel()), "rival");
}

// The build's channel configures its own picture for battle buttons.
class ChannelContestCardsTest : public ContestCardsTest {
protected:
    // This runs after the base constructor and before SetUp. The picture needs 12 x 6 pixels of 4
    // bytes each, 288 bytes in all.
    ChannelContestCardsTest() {
        const std::vector<uint8_t> white(12 * 6 * 4, 255);
        sandbox.bundle().write("data/fb_btn.png", RgbaImage(12, 6, white).pngBytes());
        sandbox.bundle().write("data/config/client.xml",
                               "<client><row name='battle_fb_battle_btn' value='box.png'/>"
                               "<row name='battle_fb_battle_btn_yq' value='fb_btn.png'/></client>");
    }
};

TEST_F(ChannelContestCardsTest, AFilledCardsBattleButtonTakesTheChannelsPictureAndHides) {
    ContestMatchBtn* first = card(CCPointZero);
    ASSERT_NE(first, nullptr);
    // The layout starts the frame hidden, so it is shown first; otherwise the check after fill
    // would pass even if fill left it alone.
    first->impactFrame()->setVisible(true);
    first->fill(0, 501, 1, "one", 30, 60);
    EXPECT_FALSE(first->impactFrame()->isVisible());
    // The picture is told by its size: 12 x 6 belongs to fb_btn.png, so the button must have used
    // the key ending in _yq and not the one that names box.png. Both states have to carry it.
    for (const CCControlState state : {CCControlStateNormal, CCControlStateHighlighted}) {
        CCScale9Sprite* background = first->impactFrame()->getBackgroundSpriteForState(state);
        ASSERT_NE(background, nullptr);
        EXPECT_TRUE(background->getImageSize().equals(CCSize(12, 6))) << state;
    }
}

TEST_F(ContestCardsTest, TheSelectionFrameMovesToTheCardTappedAndGreysForThreeStars) {
    ContestMatchBtn* first = card(CCPointZero);
    ContestMatchBtn* second = card(kSecond);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->fill(0, 501, 1, "one", 30, 60);
    second->fill(1, 502, 3, "two", 40, 80);

    // The frame shows on the tapped card in normal colours for 1 star; the second card, with 3,
    // gets the grey one.
    tap(kCardSelect);
    EXPECT_TRUE(first->impactFrame()->isVisible());
    EXPECT_FALSE(first->impactFrame()->isGrayScale());
    EXPECT_FALSE(second->impactFrame()->isVisible());
    tap(kSecond + kCardSelect);
    EXPECT_FALSE(first->impactFrame()->isVisible()) << "one card at a time shows the frame";
    EXPECT_TRUE(second->impactFrame()->isVisible());
    EXPECT_TRUE(second->impactFrame()->isGrayScale());
    // Both taps are in one list because nothing clears it between them. Each tap sends the detail
    // first and the selection second, with 30 60 and 40 80 coming from fill and 0 and 1 being the
    // slots.
    EXPECT_EQ(hubEvents,
              (Lines{"CardDetail 30 60", "Selected 0", "CardDetail 40 80", "Selected 1"}));
}

TEST_F(ContestCardsTest, TheBattleButtonGoesByTheStarsWon) {
    ContestMatchBtn* first = card(CCPointZero);
    ASSERT_NE(first, nullptr);
    struct Case {
        int32_t stars;
        const char* event;
    };
    // No stars starts the battle at once, one already partly won asks first, and a perfect one is
    // refused with a notice. In "ContestPrompt 501 2 2 rival" the first 2 is the slot and the
    // second the stars.
    for (const Case& c :
         {Case{0, "StartContest 501 2 rival"}, Case{2, "ContestPrompt 501 2 2 rival"},
          Case{3, "Notice match_not_impact"}}) {
        hubEvents.clear();
        // 9 cannot be a card's star count, so it marks the value as untouched. Starting a battle
        // must reset it to 0, while the prompt and the notice must leave it at 9.
        state->battleBestStars = 9;
        first->fill(2, 501, c.stars, "rival", 30, 60);
        tap(kCardBattle);
        EXPECT_EQ(hubEvents, Lines{c.event}) << c.stars;
        EXPECT_EQ(state->battleBestStars, c.stars == 0 ? 0 : 9) << c.stars;
    }
}

TEST_F(ContestCardsTest, ThePrizeShowsWhatTheRankEarns) {
    // Rank 1 takes its amounts from its row. From rank 21 to 200, which is 179 ranks, the expected
    // pills fall by 179 (330 to 151) and the meat by 3580 (6580 to 3000), 20 for each rank. Rank
    // 201 is just past that range.
    struct Case {
        int32_t rank;
        const char* items;
        const char* meat;
    };
    // Rank 5 has no reward row.
    const Case cases[] = {{1, "10", "1000"},    {21, "330", "6580"}, {200, "151", "3000"},
                          {201, "150", "2800"}, {0, "0", "0"},       {5, "0", "0"}};
    ContestMatchPrize* box = prize();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible());
    StringTable& strings = StringTable::shared();
    // The box is not closed between cases, so show has to refresh the amounts and the notice when
    // it is called on an open box too.
    for (const Case& c : cases) {
        rankPlayer(c.rank);
        box->show();
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(text(box->itemAmount()), c.items) << c.rank;
        EXPECT_EQ(text(box->meatAmount()), c.meat) << c.rank;
        EXPECT_EQ(text(box->rankNotice()), c.rank > 0
                                               ? std::to_string(c.rank) + strings.get("ranking")
                                               : std::string(strings.get("out_ranking")))
            << c.rank;
    }
    EXPECT_EQ(text(box->leftNotice()), strings.get("m_match_prize_left"));
}

TEST_F(ContestCardsTest, ThePrizeIsClaimedByOkOnly) {
    ContestMatchPrize* box = prize();
    ASSERT_NE(box, nullptr);
    rankPlayer(21);
    box->show();
    tap(kOutside);
    EXPECT_EQ(box->getParent(), scene) << "an outside tap leaves it open";
    tap(kOk);
    // The count is asserted before claims[0] is read, since an empty list would make that access
    // invalid.
    const std::vector<Bytes> claims = sent("NET_SIC_get_contest_reward", 1);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].size(), 8u);
    EXPECT_EQ(hubEvents, Lines{"RewardTaken"});
    // The fixture holds a reference to the boxes it reads, so this one can still be asked for its
    // parent after it has left the scene.
    EXPECT_EQ(box->getParent(), nullptr);

    hubEvents.clear();
    // The first box is closed by now, so the failing claim needs one of its own. The session is
    // closed after show and before the tap, which leaves the sending as the step that fails.
    ContestMatchPrize* unsent = prize();
    ASSERT_NE(unsent, nullptr);
    unsent->show();
    SimpleNetSession::instance()->close();
    tap(kOk);
    EXPECT_TRUE(hubEvents.empty()) << "a claim that did not go out is not taken";
}

}  // namespace
