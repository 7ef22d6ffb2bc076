// The upgrade panels that the heroes' console opens from its cost button, read as a player reads
// them, in Chinese and in English, at the design's shape and a desktop's: the star step, the
// quality step and the promotion, each on the hero of the sample village that stands at it.
// Each panel is measured with the legibility rules (LiveLegibility.h).
#include <string>

#include <gtest/gtest.h>

#include "engine/extension/CCControl.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/ItemManager.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroUpLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/openPopup.h"
#include "tests/app/SampleRoadLegibility.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/TouchInjector.h"

namespace legible_road {

namespace {

constexpr int16_t kPanelsMage = 10, kPanelsRanger = 11, kPanelsGuardian = 12;
// The items of the three steps: the mage's sixth star takes a master book (HeroUpstar.xml), the
// ranger's step from quality 1 an experience book, which the sample bag holds, and the
// guardian's promotion from quality 3 a silver badge (HeroUpElite.xml).
constexpr int32_t kMasterBook = 103, kSilverBadge = 202;
// The sample lobby, and meat for the star and quality steps (1600 and 1000) but short of the
// promotion's 20000, so that the panels show a cost the player can pay and one he cannot.
constexpr uint32_t kPanelsLobby = 1;
constexpr uint32_t kPanelsMeat = 5000;

// The sample player with a hero at each step the console's cost button opens a panel for, and
// the item each step takes.
LoopbackPlayerFile heroPanelsPlayer() {
    LoopbackPlayerFile player = raisingStepsPlayer();
    player.changeItem(kMasterBook, 1);
    player.changeItem(kSilverBadge, 1);
    for (LoopbackPlayerFile::Building& building : player.buildings)
        if (building.id == kPanelsLobby) building.held = kPanelsMeat;
    return player;
}

}  // namespace

class SampleRoadLegibilityHeroPanels : public SampleRoadLegibility {
protected:
    SampleRoadLegibilityHeroPanels() : SampleRoadLegibility(heroPanelsPlayer()) {}
};

// Each hero shown on the console, its cost button pressed: the panel of its step opens with the
// item held, is read and closed again.
TEST_P(SampleRoadLegibilityHeroPanels, TheConsolesUpgradePanelsOnTheHeroesAtEachStep) {
    playToTheVillage(false);
    ASSERT_TRUE(frames->stepUntil([] {
        return ItemManager::instance()->itemCount(kMasterBook) == 1 &&
               ItemManager::instance()->itemCount(kSilverBadge) == 1;
    })) << "the bag came after the initial data";
    ASSERT_NE(hud(), nullptr);
    TouchInjector touches(glView);
    CCControl* heroes = controlFinder::controlCalling(hud(), hud(), "onClickedhero");
    ASSERT_NE(heroes, nullptr);
    auto* console =
        dynamic_cast<HeroConsoleLayer*>(openByTap(touches, controlFinder::centreOf(heroes)));
    ASSERT_NE(console, nullptr);

    const struct {
        int16_t hero;
        const char* panel;
        const char* item;  // held / needed
        const char* cost;
    } steps[] = {
        {kPanelsMage, "HeroUpStarLayer", "1/1", "1600"},
        {kPanelsRanger, "HeroUpQuanlityLayer", "2/1", "1000"},
        {kPanelsGuardian, "HeroUpGodLayer", "1/1", "20000"},
    };
    for (const auto& step : steps) {
        const std::string name =
            std::string("the ") + step.panel + " of hero " + std::to_string(step.hero);
        SCOPED_TRACE(name);
        console->showHero(step.hero, true);
        frames->step(kSettleFrames);
        ASSERT_TRUE(nodeBoxes::shown(console->costButton()));
        touches.tap(1, controlFinder::centreOf(console->costButton()->getControl()));
        auto* panel = awaitPopup<HeroUpLayer>(*frames, step.panel);
        ASSERT_NE(panel, nullptr) << "the cost button opened no " << step.panel;
        EXPECT_EQ(panel->heroId(), step.hero);
        EXPECT_STREQ(panel->itemCountLabel()->getString(), step.item);
        EXPECT_STREQ(panel->costLabel()->getString(), step.cost);
        frames->step(kSettleFrames);
        expectLegible(name);
        touches.tap(
            1, controlFinder::centreOf(controlFinder::controlCalling(panel, panel, "onClose")));
        frames->step(kSettleFrames);
        EXPECT_EQ(findPopup(step.panel, getUIRoot()), nullptr) << "the panel closed";
    }
}

INSTANTIATE_TEST_SUITE_P(, SampleRoadLegibilityHeroPanels, readings(), readingName);

}  // namespace legible_road
