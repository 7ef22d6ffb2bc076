#include "game/village/RemoteInfoLayer.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCControl.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/social/AchvItem.h"
#include "tests/game/village/VisitTest.h"

namespace {

namespace fs = std::filesystem;

// The popup as the game reads it: its layouts, pictures and fonts from the sample data pack.
class RemoteInfoLayerTest : public VisitTest {
protected:
    static constexpr float kListHeight = 340;  // the list's height in the layout
    static constexpr float kRowHeight = 143;   // an achievement row's height in the layout

    void SetUp() override {
        VisitTest::SetUp();
        for (const char* folder : {"layout", "fonts"})
            fs::copy(fs::path(SAMPLE_PACK_DIR) / "data" / folder, resources.path(folder),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    RemoteInfoLayer* openWith(const Profile& profile) {
        deliver({profileReply(profile)});
        return RemoteInfoLayer::open(scene);
    }

    // The list's rows, top first.
    static std::vector<AchvItem*> rows(RemoteInfoLayer* layer) {
        std::vector<AchvItem*> all;
        CCArray* children = layer->list()->getContainer()->getChildren();
        if (children)
            for (CCObject* child : *children)
                if (auto* row = dynamic_cast<AchvItem*>(child)) all.push_back(row);
        std::sort(all.begin(), all.end(),
                  [](AchvItem* a, AchvItem* b) { return a->getPositionY() > b->getPositionY(); });
        return all;
    }
    static std::vector<int32_t> rowIds(RemoteInfoLayer* layer) {
        std::vector<int32_t> ids;
        for (AchvItem* row : rows(layer)) ids.push_back(row->achievementId());
        return ids;
    }
    // How far below the container's top a row's top edge lies.
    static float depth(RemoteInfoLayer* layer, AchvItem* row) {
        return layer->list()->getContentSize().height - row->boundingBox().getMaxY();
    }
};

// Three open achievements, the third finished and hidden once finished: two rows, at 5 and
// at the row height + 10 below the top, centred; the list's 3 x 148 + 5 = 449 points shrink by
// one row's 148 as they exceed the list's own 340.
TEST_F(RemoteInfoLayerTest, AHiddenFinishedAchievementTakesNoRow) {
    Profile profile;
    profile.records = {{6, 3, 7}};
    RemoteInfoLayer* layer = openWith(profile);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(layer->getOpacity(), PopLayer::kDefaultDim);
    const std::vector<AchvItem*> shown = rows(layer);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(rowIds(layer), (std::vector<int32_t>{1, 2}));
    EXPECT_FLOAT_EQ(layer->list()->getContentSize().height, 449 - 148);
    EXPECT_FLOAT_EQ(depth(layer, shown[0]), 5);
    EXPECT_FLOAT_EQ(depth(layer, shown[1]), kRowHeight + 10);
    EXPECT_FLOAT_EQ(shown[0]->boundingBox().getMidX(), layer->list()->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(layer->list()->getContentOffset().y, 0);
}

// Without an open achievement the list is empty and keeps its own height, max(340, 5).
TEST_F(RemoteInfoLayerTest, NoOpenAchievementLeavesTheListEmpty) {
    Profile own;
    own.playerId = kOwnId;  // the player's own unlocked achievements: none
    RemoteInfoLayer* layer = openWith(own);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(rows(layer).empty());
    EXPECT_FLOAT_EQ(layer->list()->getContentSize().height, kListHeight);
}

// Unfinished before finished; within each, a claimable achievement before one in progress,
// whatever the ids. A long list scrolls to its top.
TEST_F(RemoteInfoLayerTest, ClaimableAchievementsComeFirstInTheirGroup) {
    Profile profile;
    profile.records = {
        {1, 3, 30},  // finished
        {2, 3, 3},   // finished and hidden; opens 3
        {3, 1, 7},   // 7 of 8
        {6, 0, 5},   // 5 of 5: claimable
    };
    RemoteInfoLayer* layer = openWith(profile);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(rowIds(layer), (std::vector<int32_t>{6, 3, 1}));
    const float height = layer->list()->getContentSize().height;
    EXPECT_FLOAT_EQ(height, 4 * 148 + 5 - 148);
    EXPECT_FLOAT_EQ(layer->list()->getContentOffset().y, kListHeight - height);
}

// The player's own profile lists his own unlocked achievements, each row his own record.
TEST_F(RemoteInfoLayerTest, TheOwnProfileListsTheOwnRecords) {
    AchievementRecord mine{1, 1, 12, 20, 1, 0};
    ownAchievements->setRecord(mine);
    ownAchievements->setRecord(AchievementRecord{5, 0, 0, 1, 0, 0});  // locked: not listed
    Profile own;
    own.playerId = kOwnId;
    RemoteInfoLayer* layer = openWith(own);
    ASSERT_NE(layer, nullptr);
    const std::vector<AchvItem*> shown = rows(layer);
    ASSERT_EQ(shown.size(), 1u);
    // Read-only: the progress, one star per claimed step, never the claim button.
    EXPECT_EQ(std::string(shown[0]->progressLabel()->getString()), "12/20");
    EXPECT_TRUE(shown[0]->star(0)->isVisible());
    EXPECT_FALSE(shown[0]->star(1)->isVisible());
    EXPECT_FALSE(shown[0]->claimButton()->isVisible());
}

// The figures as decimal texts (rank unsigned); the furthest chapter: the first for no
// instance, the instance's group otherwise, nothing for an instance the table lacks. A hero
// type without a row leaves the portrait as the layout has it.
TEST_F(RemoteInfoLayerTest, TheFiguresAndTheChapterShow) {
    instanceTable->addRow(InstanceRow{104, 4, "", false, false, {}});
    struct Case {
        uint16_t instance;
        const char* chapter;
    };
    for (const Case c : {Case{0, "Dawn"}, Case{104, "Ice"}, Case{105, ""}}) {
        SCOPED_TRACE(c.instance);
        Profile profile;
        profile.instanceProgress = c.instance;
        profile.iconHeroType = 9;
        RemoteInfoLayer* layer = openWith(profile);
        ASSERT_NE(layer, nullptr);
        EXPECT_STREQ(layer->instanceProgressLabel()->getString(), c.chapter);
        EXPECT_STREQ(layer->playerName()->getString(), "Ragnar");
        EXPECT_STREQ(layer->levelLabel()->getString(), "12");
        EXPECT_STREQ(layer->rankLabel()->getString(), "3000000000");
        EXPECT_NE(layer->icon()->displayFrame(), nullptr);
    }
}

// The profile's figures show within what the client holds them in: the 16-bit level and the
// signed counts none below 0 (3,000,000,000 reads below 0 in a signed field), the rank unsigned
// and whole.
TEST_F(RemoteInfoLayerTest, TheFiguresShowWithinWhatTheClientHoldsThem) {
    struct Case {
        int16_t level;
        uint32_t sent;  // the instance stars' and the rank's four bytes
        const char* levelText;
        const char* stars;
        const char* rank;
    };
    const Case cases[] = {
        {-5, static_cast<uint32_t>(-5), "0", "0", "4294967291"},
        {0, 0, "0", "0", "0"},
        {32767, 2147483647u, "32767", "2147483647", "2147483647"},
        {12, 3000000000u, "12", "0", "3000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        Profile profile;
        profile.level = c.level;
        profile.instanceStars = static_cast<int32_t>(c.sent);
        profile.rank = c.sent;
        RemoteInfoLayer* layer = openWith(profile);
        ASSERT_NE(layer, nullptr);
        EXPECT_STREQ(layer->levelLabel()->getString(), c.levelText);
        EXPECT_STREQ(layer->instanceStarsLabel()->getString(), c.stars);
        EXPECT_STREQ(layer->rankLabel()->getString(), c.rank);
    }
}

// "onClose" closes the popup.
TEST_F(RemoteInfoLayerTest, CloseClosesThePopup) {
    RemoteInfoLayer* layer = openWith(Profile{});
    ASSERT_NE(layer, nullptr);
    CCBSelectorResolver* resolver = layer;  // as the layout reader asks
    const SEL_CCControlHandler close = resolver->onResolveCCBCCControlSelector(layer, "onClose");
    ASSERT_NE(close, nullptr);
    (layer->*close)(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(layer->getParent(), nullptr);
}

}  // namespace
