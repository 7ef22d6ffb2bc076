// The guide's names of the hero screens: the star list's rows and the star step's buttons, the
// console and its carousel's cards.
#include <gtest/gtest.h>

#include "engine/extension/CCControlButton.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroTip.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/HeroUpgradeStarLayer.h"
#include "game/heroes/UpHeroBtn.h"
#include "game/heroes/installHeroScreens.h"
#include "game/ui/openPopup.h"
#include "tests/game/heroes/HeroRaisingTest.h"

namespace {

class GuideHeroScreens : public HeroRaisingTest {
protected:
    void SetUp() override {
        HeroRaisingTest::SetUp();
        // Again, into the guide the console fixture made anew.
        installHeroScreens();
    }
    // Asks the guide anew at each call, so the same name can give null before a tap and a node
    // after it.
    CCNode* at(const std::string& name) const { return guide->uiNode(name); }
};

TEST_F(GuideHeroScreens, TheStarListsRowsAndTheStepsButtonsButNeverItsFinishNow) {
    connect();
    // One hero, two of item 5001 and enough meat: the list gets a single row, whose button leads
    // to the star step.
    hero(101, 1, 1);
    hold(5001, 2);
    stock->setMeat(1000);
    HeroUpStarMainLayer* list = HeroUpStarMainLayer::open();
    frames->step(20);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->buttonAt(0), nullptr);
    // The number at the end of the name is the row's index, counted from 0. An index past the last
    // row or below 0 has to give null and not reach outside the list.
    EXPECT_EQ(at("sel-yxsx-0"), list->buttonAt(0));
    EXPECT_EQ(at("sel-yxsx-1"), nullptr) << "one row";
    EXPECT_EQ(at("sel-yxsx--1"), nullptr);
    EXPECT_EQ(at("yxsx_cost"), nullptr) << "the step is not open";

    tap(list->buttonAt(0)->getControl());
    auto* step = dynamic_cast<HeroUpgradeStarLayer*>(findPopup("HeroUpgradeStarLayer", nullptr));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(at("yxsx_cost"), step->costButton());
    EXPECT_EQ(at("yxsx_close"), step->closeButton());
    EXPECT_EQ(at("yxsx_imme"), nullptr) << "even with the step open";
}

TEST_F(GuideHeroScreens, ACardIsNamedByItsHeroAndAsSelectedOnlyWhileItIs) {
    heroes->addHero(103);
    items->addItem(8104, 1);  // a card for hero 104 too
    HeroConsoleLayer* console = openConsole();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(at("hero_console"), console);
    EXPECT_EQ(at("hero_upgrade_cost"), console->costButton());
    EXPECT_EQ(at("hero_upgrade_close"), console->closeButton());
    HeroTip* owned = console->cardFor(103);
    HeroTip* other = console->cardFor(104);
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(at("hero-slot-103"), owned);
    EXPECT_EQ(at("hero-slot-104"), other);
    // Hero 101 is neither owned nor has an item in the bag, so the carousel holds no card to name.
    EXPECT_EQ(at("hero-slot-101"), nullptr) << "no card";

    ASSERT_TRUE(other->isSelected());
    EXPECT_EQ(at("sel-hero-slot-104"), other);
    EXPECT_EQ(at("sel-hero-slot-103"), nullptr);
    // The selection is switched on the cards themselves and not through the console's handler, so
    // the guide has to look at their state when it is asked; a name remembered from the opening
    // would still give hero 104.
    other->setSelected(false);
    owned->setSelected(true);
    EXPECT_EQ(at("sel-hero-slot-103"), owned);
    EXPECT_EQ(at("sel-hero-slot-104"), nullptr);
}

}  // namespace
