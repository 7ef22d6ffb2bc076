// The guide's UI locator over the sample pack's HUD and store: the names of their buttons,
// holders and cards.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/CCDirector.h"
#include "engine/CCNode.h"
#include "engine/CCScene.h"
#include "engine/extension/CCControlButton.h"
#include "game/data/InstructionSystem.h"
#include "game/guide/findStoreGoodsCard.h"
#include "game/guide/installGuideScreens.h"
#include "game/ui/BubbleLayer.h"
#include "game/ui/ConsGoodsButton.h"
#include "game/ui/CoverButton.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/openStore.h"
#include "game/ui/readWithLoaders.h"
#include "game/village/ZeroLayer.h"
#include "tests/app/GuidedScreens.h"
#include "tests/game/village/HudTest.h"

namespace {

// Looks names up in a guide of its own. The optional delays its construction until HudTest's
// set-up is done, and TearDown destroys it before the screens are released and the HUD's tear-down
// runs.
class GuideLocator : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        guide.emplace();
        installGuideScreens();
        installGuidedScreens();
    }
    void TearDown() override {
        guide.reset();
        releaseGuidedScreens();
        HudTest::TearDown();
    }
    CCNode* at(const std::string& name) const { return guide->uiNode(name); }

    std::optional<InstructionSystem> guide;
};

// The same names are asked for before and after the HUD opens, so a name must be resolved against
// what is open at the time of the call.
TEST_F(GuideLocator, TheHudNamesItsButtons) {
    for (const char* name : {"sd_ok", "fight", "achievement_btn", "hero", "sd"})
        EXPECT_EQ(at(name), nullptr) << name << " before the HUD opens";
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(at("sd_ok"), hud->storeButton());
    // The name stands for the control inside the cover button, not for the cover itself. The check
    // for null that follows is needed because two nulls would also compare equal.
    EXPECT_EQ(at("fight"), hud->battleButton()->getControl());
    EXPECT_NE(at("fight"), nullptr);
    EXPECT_EQ(at("achievement_btn"), hud->achievementButton());
    EXPECT_EQ(at("hero"), hud->heroButton());
    // An open HUD must not make the locator answer for other screens: these names, the empty one
    // and an unknown one among them, all stay null.
    for (const char* name :
         {"", "nothing", "upgrade", "zdtc", "battle_result", "army-slot-0", "hero_console",
          "sel-hero-slot-1", "achievement-1", "jzdl-0", "bubble_ok", "select-instance-0"})
        EXPECT_EQ(at(name), nullptr) << name << " without its screen";
}

TEST_F(GuideLocator, TheStoreNamesItsHoldersAndCards) {
    StoreLayer* store = openStore(root());
    ASSERT_NE(store, nullptr);
    // -1 is none of the category pages, which run from 0 to kCategoryButtons - 1; the holders of
    // the categories are looked up in this state, the cards only after page 0 is shown.
    store->showPage(-1);
    EXPECT_EQ(at("sd"), store);
    ASSERT_NE(at("sd_bd"), nullptr);
    // Two names share one holder, that of category 3.
    EXPECT_EQ(at("sd_bd"), at("sd_fy"));
    EXPECT_EQ(at("sd_bd"), store->categoryHolder(3));
    EXPECT_EQ(at("sd_cj"), store->categoryHolder(1));
    EXPECT_EQ(at("sd_yx"), store->categoryHolder(2));

    store->showPage(0);
    for (const auto& [name, goods] : {std::pair<const char*, int32_t>{"shop_vs_id", 10006},
                                      {"shop_kgf_id", 10007},
                                      {"shop_rou_id", 10008},
                                      {"shop_nj_id", 10009}})
        EXPECT_EQ(at(name), store->cardOf(goods)) << name;
    // The loop would also pass if both sides were null, so one card is checked to be really there.
    EXPECT_NE(at("shop_vs_id"), nullptr) << "the first goods of the beginners' chain";
}

TEST_F(GuideLocator, BuildingCardsAreFoundOnTheirPageOnly) {
    StoreLayer* store = openStore(root());
    ASSERT_NE(store, nullptr);
    for (int page = 0; page < StoreLayer::kCategoryButtons; ++page) {
        store->showPage(page);
        // A card that is not a ConsGoodsButton casts to null, and then the search must answer null
        // for its goods too; for a building it must give that very card.
        for (const auto& [goods, card] : store->cards()) {
            auto* building = dynamic_cast<ConsGoodsButton*>(card);
            EXPECT_EQ(findStoreGoodsCard(goods), building) << goods;
        }
    }
    EXPECT_EQ(findStoreGoodsCard(-5), nullptr);
}

// The big bubble is the one with an action button, wherever the guide's overlays put it in the
// running scene; the small one has none.
TEST_F(GuideLocator, TheBubbleOkIsTheBigBubblesActionButton) {
    // The bubbles go under an extra node and not straight under the scene, so the search has to go
    // deeper than the scene's own children. The small bubble is added first: a search that stopped
    // at the first BubbleLayer would miss the big one's button.
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    CCNode* overlays = CCNode::create();
    scene->addChild(overlays);
    BubbleLayer* small = BubbleLayer::create();
    overlays->addChild(small);
    EXPECT_EQ(at("bubble_ok"), nullptr) << "the small bubble only";
    auto* big =
        dynamic_cast<BubbleLayer*>(readWithLoaders({{"BubbleLayer", BubbleLayerLoader::loader()}},
                                                   "layout/common/bubble_big.ccbi", root(), 0));
    ASSERT_NE(big, nullptr);
    ASSERT_NE(big->actionButton(), nullptr);
    overlays->addChild(big);
    EXPECT_EQ(at("bubble_ok"), big->actionButton());
    // Takes both bubbles out of the running scene at once; the name must then be null again, which
    // shows that the button found before is not remembered.
    overlays->removeFromParentAndCleanup(true);
    EXPECT_EQ(at("bubble_ok"), nullptr);
}

}  // namespace
