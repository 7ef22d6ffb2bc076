#include "game/social/EnterPrizeLayer.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/CCArray.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/social/openRewardPopups.h"
#include "game/ui/openPopup.h"
#include "tests/game/social/RewardLayouts.h"
#include "tests/game/social/RewardScreenTest.h"

namespace {

namespace rl = reward_layouts;

// The server's player is on award day 1, which can be claimed.
LoopbackPlayerFile awardPlayer() {
    LoopbackPlayerFile player;
    player.awardDay = 1;
    player.awardClaimable = 1;
    return player;
}

class EnterPrize : public RewardScreenTest {
protected:
    explicit EnterPrize(const LoopbackPlayerFile& player = awardPlayer())
        : RewardScreenTest(player) {}

    EnterPrizeLayer* open(int32_t awardDay, bool claimable) {
        state->awardDay = awardDay;
        state->awardPending = claimable ? 1 : 0;
        EnterPrizeLayer* prize = openEnterPrizeLayer(root);
        frames->step();
        return prize;
    }
    static bool shown(CCNode* node) { return node->getParent()->isVisible(); }
    static bool glowing(const EnterPrizeLayer::Day& day) {
        return day.claimButton->getChildByTag(EnterPrizeLayer::kGlowTag) != nullptr;
    }
    // How each day shows: 'T' today's claim (its button shown and pulsing), 'c' claimed, 'u' not
    // yet claimed; '?' anything else.
    static std::string grid(const EnterPrizeLayer* prize) {
        std::string days;
        for (int i = 0; i < EnterPrizeLayer::kDays; ++i) {
            const EnterPrizeLayer::Day& d = prize->day(i);
            const bool info = shown(d.infoButton) && !shown(d.claimButton);
            if (shown(d.claimButton) && !shown(d.infoButton) && glowing(d))
                days += 'T';
            else if (info && d.claimed->isVisible() && !d.unclaimed->isVisible())
                days += 'c';
            else if (info && d.unclaimed->isVisible() && !d.claimed->isVisible())
                days += 'u';
            else
                days += '?';
        }
        return days;
    }
};

TEST_F(EnterPrize, TheGridFollowsTheAwardDayAndWhetherItCanBeClaimed) {
    struct Case {
        int32_t awardDay;
        bool claimable;
        const char* grid;
    };
    const Case cases[] = {
        {1, true, "Tuuuuuu"},                          // day 1 to claim
        {3, false, "ccuuuuu"},                         // two claimed, today's taken: nothing pulses
        {4, true, "cccTuuu"},  {8, false, "ccccccc"},  // all seven claimed
        {0, false, "uuuuuuu"},                         // none claimed
    };
    for (const Case& c : cases) {
        EnterPrizeLayer* prize = open(c.awardDay, c.claimable);
        ASSERT_NE(prize, nullptr);
        EXPECT_EQ(grid(prize), c.grid) << "award day " << c.awardDay;
        EXPECT_EQ(prize->getOpacity(), PopLayer::kDefaultDim);
        prize->close();
        frames->step();
    }
}

TEST_F(EnterPrize, FillShowsEachDaysPictureAndTexts) {
    EnterPrizeLayer* prize = open(1, false);
    ASSERT_NE(prize, nullptr);
    CCSpriteFrame* day = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("day.png");
    for (int i = 0; i < EnterPrizeLayer::kDays; ++i) {
        EXPECT_TRUE(prize->day(i).picture->isFrameDisplayed(day));
        EXPECT_EQ(std::string(prize->day(i).desc1->getString()), "d" + std::to_string(i + 1));
        EXPECT_STREQ(prize->day(i).desc2->getString(), "x");
    }
}

// A table of fewer than seven days leaves the others as laid out, and says so.
TEST_F(EnterPrize, DaysTheTableLacksStayAsLaidOut) {
    resources.write("config/EnterPrize.xml",
                    "<rows><row id='1' pic_path1='day.png' desc1='first' desc2='x'/></rows>");
    days->clear();
    days->load();
    testing::internal::CaptureStdout();
    EnterPrizeLayer* prize = open(1, true);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("no row for day 7"), std::string::npos);
    ASSERT_NE(prize, nullptr);
    EXPECT_STREQ(prize->day(0).desc1->getString(), "first");
    EXPECT_STREQ(prize->day(6).desc1->getString(), "-");
    EXPECT_EQ(grid(prize), "Tuuuuuu");
}

TEST_F(EnterPrize, TodaysClaimButtonPulsesWithOneGlow) {
    EnterPrizeLayer* prize = open(1, true);
    ASSERT_NE(prize, nullptr);
    prize->refresh();
    CCControlButton* button = prize->day(0).claimButton;
    int glows = 0;
    for (CCObject* child : *button->getChildren())
        glows += static_cast<CCNode*>(child)->getTag() == EnterPrizeLayer::kGlowTag;
    EXPECT_EQ(glows, 1) << "a second refresh adds no second glow";
    frames->step(110);  // 1.1 s of 10 ms frames, one of them already run
    EXPECT_NEAR(button->getOpacity(), 170, 3);
    frames->step(110);
    EXPECT_NEAR(button->getOpacity(), 255, 3);
}

TEST_F(EnterPrize, TheInformationButtonsTellClaimedTodaysAndComingDays) {
    ASSERT_NE(open(3, false), nullptr);
    for (int day : {2, 3, 5}) tap(rl::infoButton(day));
    EXPECT_EQ(notices, (std::vector<std::string>{"get_prize_notice1", "get_prize_notice2",
                                                 "get_prize_notice3"}));
}

// A claim calms and disables its button and goes to the server, whose award update refreshes
// the open grid: the claimed day is done and the next is to come.
TEST_F(EnterPrize, AClaimReachesTheServerWhoseAnswerRefreshesTheGrid) {
    EnterPrizeLayer* prize = open(1, true);
    ASSERT_NE(prize, nullptr);
    CCControlButton* button = prize->day(0).claimButton;
    tap(rl::claimButton(1));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(glowing(prize->day(0)));
    frames->step(60);
    EXPECT_EQ(button->getOpacity(), 255) << "the pulse stopped";
    ASSERT_TRUE(waitForRequests("NET_SIC_get_7Days_award", 1));
    const Bytes claim = world.server().requestsNamed("NET_SIC_get_7Days_award")[0];
    ASSERT_EQ(claim.size(), 12u);
    uint32_t day = 0;
    NetReader(claim.data(), claim.size()).u32At(8, day);
    EXPECT_EQ(day, 1u);

    ASSERT_TRUE(frames->stepUntil([&] { return state->awardDay == 2; }));
    EXPECT_EQ(grid(prize), "cuuuuuu");
    tap(rl::kPrizeClose);
    EXPECT_EQ(findPopup("EnterPrizeLayer", nullptr), nullptr);
}

// The server's player has no award day, so a claim is answered by nothing: the claim waits on
// the award update, and at the time-out the player is told of the lost connection; the award
// state stays what the server last said.
class SilentEnterPrize : public EnterPrize {
protected:
    SilentEnterPrize() : EnterPrize(LoopbackPlayerFile()) {}
};

TEST_F(SilentEnterPrize, AClaimLeftUnansweredEndsInTheLostConnection) {
    ASSERT_NE(open(1, true), nullptr);
    tap(rl::claimButton(1));
    ASSERT_TRUE(waitForRequests("NET_SIC_get_7Days_award", 1));
    EXPECT_TRUE(state->awaiting("NET_SIS_syn_award_info"));
    frames->stepBy(AnswerWatch::kTimeoutSeconds - 1);
    EXPECT_TRUE(SimpleNetSession::instance()->client().isConnected());
    frames->stepBy(1);
    EXPECT_FALSE(SimpleNetSession::instance()->client().isConnected());
    EXPECT_FALSE(state->awaiting("NET_SIS_syn_award_info"));
    EXPECT_EQ(state->awardDay, 1);
}

}  // namespace
