/*
 * Checks the functions that open the gained item, gained hero and achievement popups under a scene
 * node, using tiny tables and layouts written into the test resources. The fixture writes the
 * tables first and then builds and loads the data managers, so the popups find the ids they are
 * asked to show. The gained popups go through a shared opener check and are then asked for a
 * second gift. The achievement popup is opened twice, then without its layout and without a
 * parent.
 */
#include "game/social/openRewardPopups.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "engine/extension/CCScrollView.h"
#include "game/data/AchievementManager.h"
#include "game/data/HeroData.h"
#include "game/data/ItemData.h"
#include "game/social/AchievementLayer.h"
#include "game/social/GainHeroLayer.h"
#include "game/social/GainItemLayer.h"
#include "game/ui/PopLayer.h"
#include "tests/game/social/AchievementLayouts.h"
#include "tests/game/social/RewardLayouts.h"
#include "tests/game/ui/PopupOpenerCheck.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/Traps.h"

namespace {

class RewardOpeners : public UITest {
protected:
    // Items 5001 and 5002 and heroes 101 and 102, which the gained popups show.
    void SetUp() override {
        UITest::SetUp();
        writeImage(reward_layouts::kPicture, 4, 4, kWhite);
        resources.write("config/table/ItemInfo.xml",
                        "<rows><row id='5001'/><row id='5002'/></rows>");
        resources.write("config/ItemData.xml",
                        "<rows><row id='5001' name='a'/><row id='5002' name='b'/></rows>");
        resources.write("config/HeroClient.xml",
                        "<rows><row id='101' name='c'/><row id='102' name='d'/></rows>");
        // Loading has to follow the writes above, because the rows the tests ask for, such as 5002
        // and 102, come from those files.
        items.emplace();
        items->load();
        heroes.emplace();
        heroes->load();
        achievements.emplace();
    }
    void TearDown() override {
        // The managers go in the reverse of the order they were built in, before the base fixture
        // is taken down.
        achievements.reset();
        heroes.reset();
        items.reset();
        UITest::TearDown();
    }
    // The check receives the layout writer as a callback, so it can choose when the layout becomes
    // readable.
    void expectOpensOnce(const PopupOpener& opener) {
        expectOpensOnePopup(opener, scene,
                            [this](const std::string& path, const std::string& description) {
                                writeLayout(path, description);
                            });
    }

    std::optional<ItemData> items;
    std::optional<HeroData> heroes;
    std::optional<AchievementManager> achievements;
};

TEST_F(RewardOpeners, TheGainedItemAndHeroOpenOnceAndShowWhatWasGiven) {
    expectOpensOnce({"layout/interface/hddj.ccbi", "GainItemLayer", 2,
                     [](CCNode* parent) { return openGainItemLayer(parent, 5001); },
                     reward_layouts::kGainItem});
    expectOpensOnce({"layout/interface/hdyx.ccbi", "GainHeroLayer", 2,
                     [](CCNode* parent) { return openGainHeroLayer(parent, 101); },
                     reward_layouts::kGainHero});

    // The open popups show the next gift.
    GainItemLayer* item = openGainItemLayer(scene, 5002);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->itemId(), 5002);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->getOpacity(), PopLayer::kDefaultDim);
    GainHeroLayer* hero = openGainHeroLayer(scene, 102);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->heroType(), 102);
    EXPECT_EQ(hero->getOpacity(), PopLayer::kDefaultDim);
}

// Each opening rebuilds the list: a list that has lost its height takes it back.
TEST_F(RewardOpeners, TheAchievementsAreRefreshedEachTimeTheyOpen) {
    writeLayout("layout/interface/cj.ccbi", achievement_layouts::kList);
    AchievementLayer* list = openAchievementLayer(scene);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getZOrder(), 2);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->getOpacity(), PopLayer::kDefaultDim);
    const float height = list->list()->getContentSize().height;
    // The extra child plays the part of old contents. No achievements were loaded, so a rebuilt
    // list is empty and the count is 0 only if the second opening cleared the container.
    list->list()->getContainer()->addChild(CCNode::create());
    EXPECT_EQ(openAchievementLayer(scene), list);
    EXPECT_EQ(list->list()->getContainer()->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(list->list()->getContentSize().height, height);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

// Without their layout the achievements are logged and open nothing, and open once it is there;
// opening them under no parent is a programming error.
TEST_F(RewardOpeners, AchievementsThatCannotBeReadOpenNothing) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(openAchievementLayer(scene), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("cj.ccbi cannot be read"),
              std::string::npos);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The scene is the one the failed opening used, so that failure must not block a later one.
    writeLayout("layout/interface/cj.ccbi", achievement_layouts::kList);
    EXPECT_NE(openAchievementLayer(scene), nullptr);
    EXPECT_TRAPS(openAchievementLayer(nullptr));
}

}  // namespace
