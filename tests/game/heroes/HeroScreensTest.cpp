/*
 * Drives the popups that the item and hero managers open over the village and checks them among
 * the children of the village's UI root. The fixture writes the layouts and installs the hero
 * screens, so a manager call such as openCompose ends in a popup that is found again by its tag,
 * the hash of its class name. The last test needs no screen: it feeds plain hero records to a
 * static rule.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/foundation/hashName.h"
#include "game/heroes/ConvertOneLayer.h"
#include "game/heroes/ConvertTwoLayer.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/OpenBagNoticeLayer.h"
#include "game/heroes/installHeroScreens.h"
#include "game/ui/VillageScene.h"
#include "game/ui/openPopupUnder.h"
#include "tests/game/heroes/HeroScreensTest.h"

namespace {

// In the item table 7001 names no stuff and gets ConvertOneLayer, while 7003 names stuff 7005 and
// gets ConvertTwoLayer. Their tags differ, so both can be open and found together.
TEST_F(HeroScreensTest, TheComposePopupIsReadFromTheLayoutThatTheItemsStuffChooses) {
    items->openCompose(7001);
    items->openCompose(7003);
    frames->step();
    ConvertOneLayer* one = popup<ConvertOneLayer>("ConvertOneLayer");
    ConvertTwoLayer* two = popup<ConvertTwoLayer>("ConvertTwoLayer");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->itemId(), 7001);
    EXPECT_EQ(two->itemId(), 7003);
    EXPECT_EQ(one->getZOrder(), 2);
    EXPECT_TRUE(one->isVisible());
}

TEST_F(HeroScreensTest, ALayoutThatCannotBeReadOrHasNoLayerRootOpensNothing) {
    writeLayout("layout/interface/composeclew_01.ccbi", "node CCNode { }");
    resources.write("layout/interface/composeclew_02.ccbi", "");
    CCLayer* root = village->uiRoot();
    // Counted before any attempt, so a popup that is added and then given up would still show as
    // an extra child.
    const unsigned int before = root->getChildrenCount();
    items->openCompose(7001);
    items->openCompose(7003);
    EXPECT_EQ(root->getChildrenCount(), before);
    EXPECT_EQ(openPopupUnder("layout/interface/composeclew_01.ccbi", "CCNode",
                             CCLayerLoader::loader(), nullptr, root, 0, 1, 0, 2),
              nullptr);
    EXPECT_EQ(root->getChildrenCount(), before);
    CCLayer* loose =
        openPopupUnder("layout/interface/lookres.ccbi", "OpenBagNoticeLayer",
                       OpenBagNoticeLayerLoader::loader(), nullptr, nullptr, 0, 1, 0, 2);
    ASSERT_NE(loose, nullptr) << "read without a parent";
    EXPECT_EQ(loose->getParent(), nullptr);
}

TEST_F(HeroScreensTest, AStarItemTheBagLacksOpensTheBagNoticeAboutIt) {
    heroes->addHero(101);
    EXPECT_FALSE(heroes->checkStarItems(101, true));
    EXPECT_EQ(heroes->noticeItem, 5001);
    EXPECT_NE(popup<OpenBagNoticeLayer>("OpenBagNoticeLayer"), nullptr);
}

TEST(HeroConsoleLayer, TheUpgradeKindFollowsTheStarLevelQualityAndElite) {
    struct Case {
        int16_t star;
        int16_t quality;
        int32_t elite;
        int32_t kind;
    };
    // Star levels 4, 6 and 8 are decided by quality. At 6, quality 2 gives 2, quality 3 gives 3
    // or, once elite, 1, and any other listed quality gives 4.
    const Case cases[] = {
        {0, 1, 0, 4}, {11, 1, 0, 4}, {10, 4, 1, 4}, {1, 1, 0, 1}, {3, 1, 0, 1}, {9, 4, 0, 1},
        {4, 1, 0, 2}, {4, 2, 0, 3},  {4, 2, 1, 1},  {4, 3, 0, 4}, {6, 2, 0, 2}, {6, 3, 0, 3},
        {6, 3, 1, 1}, {6, 1, 0, 4},  {8, 3, 1, 2},  {8, 4, 0, 3}, {8, 4, 1, 1}, {8, 2, 0, 4},
    };
    for (const Case& c : cases) {
        tagHero hero = tagHero::make(101);
        hero.starLevel = c.star;
        hero.quality = c.quality;
        hero.elite = c.elite;
        EXPECT_EQ(HeroConsoleLayer::upgradeKind(hero), c.kind)
            << c.star << " " << c.quality << " " << c.elite;
    }
}

}  // namespace
