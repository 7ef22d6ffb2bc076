// The guide's names of the achievement list: its rows and their claim buttons by achievement
// id, and its close button.
#include <optional>

#include <gtest/gtest.h>

#include "engine/extension/CCControlButton.h"
#include "game/data/AchievementRecord.h"
#include "game/data/TreasureManager.h"
#include "game/social/AchievementLayer.h"
#include "game/social/AchvItem.h"
#include "game/social/installSocialScreens.h"
#include "game/social/openRewardPopups.h"
#include "tests/game/social/AchievementTest.h"

namespace {

class GuideAchievementRows : public AchievementTest {
protected:
    void SetUp() override {
        AchievementTest::SetUp();
        // These steps follow the base set-up, and the treasure manager must exist before
        // installSocialScreens, which hands it the popups.
        sendList({});
        chests.emplace();
        installSocialScreens();
    }
    void TearDown() override {
        // The manager goes first, while what the base fixture set up still stands.
        chests.reset();
        AchievementTest::TearDown();
    }

    std::optional<TreasureManager> chests;  // the social screens give it their popups
};

TEST_F(GuideAchievementRows, EachListedAchievementHasItsRowAndAnUnlistedOneNone) {
    EXPECT_EQ(guide->uiNode("achievement-2"), nullptr) << "the list is closed";
    // This record has 0 in its fifth field, where the two listed ones have 1.
    manager->setRecord(AchievementRecord{1, 0, 0, 10, 0, 0});  // closed: no row
    manager->setRecord(AchievementRecord{2, 0, 3, 10, 1, 0});
    manager->setRecord(AchievementRecord{3, 0, 10, 10, 1, 0});
    AchievementLayer* list = openAchievementLayer(root);
    ASSERT_NE(list, nullptr);
    for (int32_t id : {2, 3}) {
        AchvItem* row = list->row(id);
        // Stopping on a null row keeps the comparisons below from passing with null on both sides.
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(guide->uiNode("achievement-" + std::to_string(id)), row);
        EXPECT_EQ(guide->uiNode("get-achievement-" + std::to_string(id)), row->claimButton());
    }
    // Id 1 has a record but no row, id 99 has no record here, and a claim button needs its row.
    for (const char* name : {"achievement-1", "achievement-99", "get-achievement-1"})
        EXPECT_EQ(guide->uiNode(name), nullptr) << name;
    EXPECT_EQ(guide->uiNode("achievement_close"), list->closeButton());
    // The equality above would also hold if both sides were null, so this rules that out.
    EXPECT_NE(guide->uiNode("achievement_close"), nullptr);
}

}  // namespace
