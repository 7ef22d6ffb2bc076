#include "game/social/AchievementLayer.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/CCArray.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/social/AchvItem.h"
#include "game/social/openRewardPopups.h"
#include "game/ui/openPopup.h"
#include "tests/game/data/GuideScripts.h"
#include "tests/game/social/AchievementLayouts.h"
#include "tests/game/social/AchievementTest.h"

namespace {

namespace al = achievement_layouts;

class AchievementLayerTest : public AchievementTest {
protected:
    void SetUp() override {
        AchievementTest::SetUp();
        sendList({});
    }
    // A record as the server's messages would leave it, open.
    void put(int32_t id, int32_t step, int32_t progress, int32_t target, int32_t hide = 0) {
        manager->setRecord(AchievementRecord{id, step, progress, target, 1, hide});
    }
    AchievementLayer* open() { return openAchievementLayer(root); }
    // The rows, top first.
    static std::vector<AchvItem*> rows(AchievementLayer* list) {
        std::vector<AchvItem*> all;
        for (CCObject* child : *list->list()->getContainer()->getChildren())
            all.push_back(dynamic_cast<AchvItem*>(child));
        std::sort(all.begin(), all.end(),
                  [](AchvItem* a, AchvItem* b) { return a->getPositionY() > b->getPositionY(); });
        return all;
    }
    static std::vector<int32_t> ids(AchievementLayer* list) {
        std::vector<int32_t> shown;
        for (AchvItem* row : rows(list)) shown.push_back(row->achievementId());
        return shown;
    }
    static std::string text(CCLabelProtocol* label) { return label->getString(); }
};

// Unfinished before finished, claimable first, then by id; a finished row hidden once finished
// takes no row and gives back its 148 points while the height stays above the old one.
TEST_F(AchievementLayerTest, TheListOpensSortedWithoutHiddenRows) {
    manager->setRecord(AchievementRecord{1, 0, 0, 10, 0, 0});  // closed
    put(5, 1, 25, 20);
    put(2, 0, 3, 10);
    put(6, 3, 30, -1);
    put(3, 0, 10, 10);
    AchievementLayer* list = open();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(ids(list), (std::vector<int32_t>{3, 5, 2, 6}));
    CCScrollView* view = list->list();
    EXPECT_FLOAT_EQ(view->getContentSize().height, 4 * 148 + 5);
    const std::vector<AchvItem*> shown = rows(list);
    const float top = view->getContentSize().height;
    EXPECT_FLOAT_EQ(top - shown[0]->boundingBox().getMaxY(), 5);
    EXPECT_FLOAT_EQ(top - shown[1]->boundingBox().getMaxY(), 148 + 5);
    EXPECT_FLOAT_EQ(shown[0]->boundingBox().getMidX(), view->getContentSize().width / 2);
    // Shown from the top.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, al::kListHeight - top);

    put(6, 3, 30, -1, 1);
    struct Case {
        float before, after;
    };
    // Not above the old height: kept; above it: one row's room less.
    for (const Case& c : {Case{597, 597}, Case{al::kListHeight, 449}}) {
        view->setContentSize(CCSize(view->getContentSize().width, c.before));
        list->refresh();
        EXPECT_EQ(ids(list), (std::vector<int32_t>{3, 5, 2})) << c.before;
        EXPECT_FLOAT_EQ(view->getContentSize().height, c.after) << c.before;
    }
}

// A row shows its step's text, progress and rewards; a reward of 0 hides its slot, a type
// without a picture an empty icon; a finished row shows its mark alone.
TEST_F(AchievementLayerTest, RowsShowProgressAndRewards) {
    put(1, 0, 3, 10);
    put(2, 0, 12, 10);
    put(6, 3, 30, -1);
    AchievementLayer* list = open();
    ASSERT_NE(list, nullptr);
    AchvItem* progressing = list->row(1);
    ASSERT_NE(progressing, nullptr);
    EXPECT_EQ(text(progressing->titleLabel()), "One");
    EXPECT_EQ(text(progressing->stepLabel()), "first");
    EXPECT_EQ(text(progressing->progressLabel()), "3/10");
    EXPECT_FLOAT_EQ(progressing->bar()->getPercentage(), 30);
    EXPECT_TRUE(progressing->progressPad()->isVisible());
    EXPECT_FALSE(progressing->claimButton()->isVisible());
    EXPECT_EQ(text(progressing->firstRewardLabel()), "500 X");
    EXPECT_TRUE(progressing->firstRewardIcon()->isVisible());
    EXPECT_FALSE(progressing->secondRewardLabel()->isVisible()) << "a reward of 0";
    EXPECT_FALSE(progressing->secondRewardIcon()->isVisible());
    EXPECT_FALSE(progressing->star(0)->isVisible());
    EXPECT_TRUE(progressing->ribbon()->isVisible());

    AchvItem* claimable = list->row(2);
    ASSERT_NE(claimable, nullptr);
    EXPECT_FALSE(claimable->progressPad()->isVisible());
    EXPECT_TRUE(claimable->claimButton()->isVisible());
    EXPECT_EQ(text(claimable->secondRewardLabel()), "7 X");
    EXPECT_TRUE(claimable->secondRewardIcon()->isVisible());
    EXPECT_EQ(claimable->secondRewardIcon()->getTexture(), nullptr) << "type 5 has no picture";
    EXPECT_NE(claimable->firstRewardIcon()->getTexture(), nullptr) << "the level picture";

    AchvItem* finished = list->row(6);
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(text(finished->stepLabel()), "all done");
    EXPECT_TRUE(finished->reachedMark()->isVisible());
    EXPECT_TRUE(finished->star(2)->isVisible());
    EXPECT_TRUE(finished->finishedRibbon()->isVisible());
    EXPECT_FALSE(finished->ribbon()->isVisible());
    for (CCNode* node : {finished->progressPad(), finished->rewardPad(),
                         static_cast<CCNode*>(finished->claimButton())})
        EXPECT_FALSE(node->isVisible());
}

// A target of 0 or less draws a full bar; another player's record shows its progress past the
// target and no claim button.
TEST_F(AchievementLayerTest, BarsAndReadOnlyRowsStayFinite) {
    put(1, 0, 0, 10);
    AchievementLayer* list = open();
    ASSERT_NE(list, nullptr);
    AchvItem* row = list->row(1);
    ASSERT_NE(row, nullptr);
    struct Case {
        int32_t progress, target;
        const char* text;
        float percentage;
    };
    const Case cases[] = {{12, 10, "12/10", 120}, {0, 0, "0/0", 100}, {5, -3, "5/-3", 100}};
    for (const Case& c : cases) {
        row->setRecord(AchievementRecord{1, 1, c.progress, c.target, 1, 0});
        EXPECT_EQ(text(row->progressLabel()), c.text);
        EXPECT_TRUE(row->progressPad()->isVisible()) << c.text;
        EXPECT_FALSE(row->claimButton()->isVisible()) << c.text;
        // The timer keeps its percentage within 0 to 100.
        EXPECT_FLOAT_EQ(row->bar()->getPercentage(), std::min(c.percentage, 100.0f)) << c.text;
    }
    row->setRecord(AchievementRecord{1, 0, 0, 10, 0, 0});
    EXPECT_FALSE(row->isVisible()) << "closed";
}

// The claim sends the 12-byte request and hides the button; a finished row sends nothing, and
// while the session is down the button stays.
TEST_F(AchievementLayerTest, AClaimHidesTheButtonOnceSent) {
    put(2, 0, 12, 10);
    put(6, 3, 30, -1);
    AchievementLayer* list = open();
    ASSERT_NE(list, nullptr);
    AchvItem* finished = list->row(6);
    finished->onClickedOK(nullptr, CCControlEventTouchUpInside);
    AchvItem* claimable = list->row(2);
    claimable->onClickedOK(nullptr, CCControlEventTouchUpInside);
    EXPECT_FALSE(claimable->claimButton()->isVisible());
    ASSERT_TRUE(waitForRequests("NET_SIC_Get_Achievement_Award", 1));
    const std::vector<Bytes> claims = world.server().requestsNamed("NET_SIC_Get_Achievement_Award");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].size(), 12u);
    EXPECT_EQ(claims[0][8], 2);

    claimable->claimButton()->setVisible(true);
    SimpleNetSession::instance()->close();
    claimable->onClickedOK(nullptr, CCControlEventTouchUpInside);
    EXPECT_TRUE(claimable->claimButton()->isVisible());
}

// A change refreshes its row; an opened record rebuilds the list.
TEST_F(AchievementLayerTest, TheListFollowsTheRecords) {
    AchievementLayer* list = open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ids(list), (std::vector<int32_t>{1, 2, 3, 6}));
    sendChange({1, 0, 4});
    EXPECT_EQ(text(list->row(1)->progressLabel()), "4/10");
    state->buildings()[1].level = 9;
    GameEventBus::instance()->post(BuildingUpgradedEvent(1, 0));
    EXPECT_EQ(ids(list), (std::vector<int32_t>{1, 2, 3, 5, 6}));
}

// Dragging the list across a row presses nothing; a tap on a row closes the list before its
// hint asks for the village.
TEST_F(AchievementLayerTest, ARowsHintClosesTheListFirst) {
    put(2, 0, 12, 10);  // claimable: the top row
    AchievementLayer* list = open();
    ASSERT_NE(list, nullptr);
    frames->step();
    bool askedWithListOpen = true;
    int asks = 0;
    InstructionSystem::Screens screens;
    screens.hasUIRoot = [&] {
        ++asks;
        askedWithListOpen = findPopup("AchievementLayer", root) != nullptr;
        return true;
    };
    guide->setScreens(screens);

    touches->down(0, CCPoint(20, 20));
    frames->step();
    touches->moveTo(0, CCPoint(20, 31));
    frames->step();
    touches->up(0, CCPoint(20, 31));
    frames->step();
    EXPECT_EQ(findPopup("AchievementLayer", root), list) << "a drag";
    EXPECT_EQ(asks, 0);

    // The top row is achievement 2, whose hint is "battle-hint".
    ASSERT_EQ(ids(list).front(), 2);
    touches->tap(0, CCPoint(20, 20));
    frames->step();
    EXPECT_EQ(findPopup("AchievementLayer", root), nullptr);
    EXPECT_EQ(asks, 1);
    EXPECT_FALSE(askedWithListOpen);
}

// Centring puts the lower edge of the row at the middle of the view; an id without a row does
// nothing.
TEST_F(AchievementLayerTest, CentringPutsTheRowMidView) {
    AchievementLayer* list = open();
    ASSERT_NE(list, nullptr);
    list->centerAchievement(3);
    CCScrollView* view = list->list();
    const float y = view->convertToNodeSpace(list->row(3)->convertToWorldSpace(CCPointZero)).y;
    EXPECT_NEAR(y, al::kListHeight / 2, 0.01);
    const CCPoint before = view->getContentOffset();
    list->centerAchievement(5);
    EXPECT_EQ(view->getContentOffset().y, before.y);
}

}  // namespace
