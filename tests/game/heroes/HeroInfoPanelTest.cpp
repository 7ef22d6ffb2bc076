/*
 * Tests the information page of the hero console and, at the end, the item page beside it. Most
 * tests run a table of cases: they change the held hero, call setHero and read the page's nodes,
 * because the page takes over new figures when setHero is called. Taps go through the touch
 * helper, followed by a frame step, so that buttons and popups work as under a finger. The arrow
 * test uses the whole console, since the arrows depend on which of its pages is in front.
 */
#include "game/heroes/HeroInfoPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/CCArray.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "game/heroes/HeroItemPanel.h"
#include "game/heroes/YellowPointLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ItemButton.h"
#include "game/ui/SlideControl.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/heroes/HeroConsoleTest.h"

namespace {

using Texts = std::vector<std::string>;

class HeroInfoPanelTest : public HeroConsoleTest {
protected:
    HeroInfoPanel* openPage() { return openInfoPage(); }
    // Replaces the lobby that SetUp put in slot 1, at level 4.
    void setLobby(int16_t level) {
        s_building_info lobby;
        lobby.kind = PlayerState::kLobby;
        lobby.level = level;
        player->buildings()[1] = lobby;
    }
};

TEST_F(HeroInfoPanelTest, AddButtonsOpenWithEnoughStarsAndRefuseTheHeroWithoutYellowPoints) {
    HeroInfoPanel* page = openPage();
    ASSERT_NE(page, nullptr);
    struct Case {
        int32_t type;
        int16_t stars, quality;
        int32_t elite;
        bool shown, grey;
    };
    // The cases mark the border. Seven stars are enough even at quality 1, six need quality 3 and
    // elite together, and five fail even with quality 4 and elite. Hero 20 passes with eight
    // stars, but its buttons are grey.
    const Case cases[] = {
        {101, 6, 3, 1, true, false}, {101, 6, 3, 0, false, false}, {101, 6, 2, 1, false, false},
        {101, 7, 1, 0, true, false}, {101, 5, 4, 1, false, false}, {20, 8, 3, 0, true, true},
    };
    for (const Case& c : cases) {
        heroes->addHeroWith(c.type, c.quality, c.stars, c.elite != 0);
        tagHero* hero = heroes->findHero(c.type);
        // Hero 101 comes up five times, so the figures are also written straight into the held
        // hero. The row then applies whatever adding a hero already held does.
        hero->starLevel = c.stars;
        hero->quality = c.quality;
        hero->elite = c.elite;
        page->setHero(c.type);
        const std::string name = std::to_string(c.type) + ": " + std::to_string(c.stars) + " " +
                                 std::to_string(c.quality) + " " + std::to_string(c.elite);
        for (CCControlButton* add : {page->addDamageButton(), page->addHitPointsButton()}) {
            EXPECT_EQ(add->isVisible(), c.shown) << name;
            EXPECT_EQ(add->isGrayScale(), c.grey) << name;
        }
        for (CCNode* label : {static_cast<CCNode*>(page->attackLevelLabel()),
                              static_cast<CCNode*>(page->hitPointsLevelLabel()),
                              page->attackTitle(), page->hitPointsTitle()})
            EXPECT_EQ(label->isVisible(), c.shown) << name;
    }
    // The grey buttons of hero 20 say why and open nothing.
    for (const CCPoint& at : {CCPoint(10, 10), CCPoint(30, 10)}) {
        // Hero 20 was the last row, so the page still shows it here. Clearing the notices makes
        // each tap give its own message.
        notices->texts.clear();
        touches->tap(1, at);
        frames->step();
        EXPECT_EQ(notices->texts, Texts{"can_not_add_hp_dmg"});
        EXPECT_EQ(popup<YellowPointLayer>("YellowPointLayer"), nullptr);
    }
    // Any other hero's button opens the popup of its attribute.
    heroes->findHero(101)->starLevel = 7;
    // The loop left hero 101 at five stars, where the buttons are hidden. Seven stars bring them
    // back, but on the page not before setHero.
    page->setHero(101);
    touches->tap(1, CCPoint(30, 10));
    frames->step();
    YellowPointLayer* yellow = nullptr;
    CCArray* children = village->uiRoot()->getChildren();
    for (unsigned i = 0; i < children->count(); ++i)
        if (auto* found = dynamic_cast<YellowPointLayer*>(children->objectAtIndex(i)))
            yellow = found;
    ASSERT_NE(yellow, nullptr);
    EXPECT_EQ(yellow->heroType(), 101);
    // Kind 1 belongs to the hit points button, the one tapped at (30, 10).
    EXPECT_EQ(yellow->kind(), 1);
}

TEST_F(HeroInfoPanelTest, FiguresShowTheYellowPointAdditionAgainstTheBest) {
    HeroInfoPanel* page = openPage();
    ASSERT_NE(page, nullptr);
    struct Case {
        int32_t type;
        int16_t yellowDamage;
        const char* damage;
        const char* level;
        float bar;
    };
    // Hero 101 at quality 1, star level 1: 123 damage a second of its best 2677 (unit 503 at
    // star level 10). Heroes 105 and 102 have no unit row of the best: an empty bar; 102 hits
    // for two billion, whose addition saturates.
    const Case cases[] = {
        {101, 10, "123+12", "+10%", 123.0f / 2677.0f * 100.0f},
        {101, 0, "123", "+0%", 123.0f / 2677.0f * 100.0f},
        {105, 10, "0", "+10%", 0.0f},
        {102, 32767, "2020201984+2147483647", "+32767%", 0.0f},
    };
    // The addition is a percentage with the fraction cut off: 10% of 123 is 12.3, shown as "+12".
    // An addition of zero is left out of the damage text, though the level label still says "+0%".
    // The bar ignores the addition and stays at 123 / 2677, about 4.59, in both rows of hero 101.
    // For hero 102, 32767% of 2020201984 is about 662 billion, so the text stops at 2147483647.
    for (const Case& c : cases) {
        heroes->addHeroWith(c.type, 1, 1, false);
        heroes->findHero(c.type)->yellowDamage = c.yellowDamage;
        page->setHero(c.type);
        EXPECT_STREQ(page->damageLabel()->getString(), c.damage) << c.type;
        EXPECT_STREQ(page->attackLevelLabel()->getString(), c.level) << c.type;
        ASSERT_NE(page->damageBar(), nullptr);
        EXPECT_NEAR(page->damageBar()->getPercentage(), c.bar, 0.01f) << c.type;
    }
}

TEST_F(HeroInfoPanelTest, TheBuffLineAndTheResetButton) {
    HeroInfoPanel* page = openPage();
    ASSERT_NE(page, nullptr);
    heroes->addHeroWith(101, 2, 4, false);
    struct Case {
        int32_t buff;
        int16_t lobby;
        bool line, reset;
        const char* name;
    };
    // The line needs a buff that has a row, and the reset button needs the line and a lobby of
    // level 5. Buff 7 at lobby level 4 therefore shows its line without the button.
    const Case cases[] = {
        {-1, 5, false, false, ""},
        {99, 5, false, false, ""},  // a buff without a row
        {7, 4, true, false, "Aura Lv.2"},
        {7, 5, true, true, "Aura Lv.2"},
    };
    for (const Case& c : cases) {
        heroes->findHero(101)->skill = c.buff;
        // Hidden before each row, so that it is visible afterwards just when setHero has turned it
        // on.
        page->resetBuffButton()->setVisible(false);
        setLobby(c.lobby);
        page->setHero(101);
        EXPECT_EQ(page->buffPad()->isVisible(), c.line) << c.buff;
        EXPECT_EQ(page->resetBuffButton()->isVisible(), c.reset) << c.buff << " " << c.lobby;
        if (!c.line) continue;
        EXPECT_STREQ(page->buffNameLabel()->getString(), c.name);
        EXPECT_STREQ(page->buffDescLabel()->getString(), "Lifts all by 5");
    }
    // The hero has quality 2 and four stars, so a level taken from the stars would read "Lv.4"
    // here.
    EXPECT_STREQ(page->skillNameLabel()->getString(), "Volley Lv.2");
    EXPECT_STREQ(page->skillOneLabel()->getString(), "Many arrows");
    // A hero not held: its skill at level 1 and no buff line. Its icon's key is missing: it
    // names no file, and none is asked for under the table's not-found text.
    page->setHero(103);
    EXPECT_STREQ(page->skillNameLabel()->getString(),
                 "skill_103_name not found in string table Lv.1");
    EXPECT_FALSE(page->buffPad()->isVisible());
    for (const FileSandbox::Alert& alert : resources.alerts())
        EXPECT_EQ(alert.message.find("not found in string table"), std::string::npos)
            << alert.message;
}

TEST_F(HeroInfoPanelTest, TheYellowBoxPointsArrowsAtTheAddButtonsUntilPageOneOrThePopup) {
    // Seven stars at quality 1 make the add buttons visible, which gives the arrows something to
    // point at.
    heroes->addHeroWith(101, 1, 7, false);
    HeroConsoleLayer* console = openConsole();
    ASSERT_NE(console, nullptr);
    HeroInfoPanel* page = console->infoPanel();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(console->pageCount(), 2);
    console->onCheckSkill(nullptr, CCControlEventTouchUpInside);
    ASSERT_EQ(page->arrows().size(), 2u);
    for (CCNode* arrow : page->arrows()) {
        // The arrows hang on the UI root and not on the page, so they don't go away with it. The
        // page has to take them out itself, which the rest of this test checks.
        EXPECT_EQ(arrow->getParent(), village->uiRoot());
        EXPECT_EQ(arrow->getZOrder(), HeroInfoPanel::kArrowZ);
        EXPECT_FLOAT_EQ(arrow->getRotation(), 180.0f);
    }
    // Pointing again replaces the arrows.
    console->onCheckSkill(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(page->arrows().size(), 2u);
    // The scroll is not animated, and the frame after it lets the console notice its new page.
    console->infoPageList()->scrollToItem(1, false);
    frames->step();
    ASSERT_EQ(console->page(), 1);
    EXPECT_TRUE(page->arrows().empty());

    console->onCheckSkill(nullptr, CCControlEventTouchUpInside);
    // Pointing from page 1 brings the console back to page 0 within the call; no frame is run in
    // between.
    EXPECT_EQ(console->page(), 0);
    ASSERT_EQ(page->arrows().size(), 2u);
    // Counted with both arrows still in. The handler takes out two children and adds the popup, so
    // the root ends with one child fewer.
    const size_t before = village->uiRoot()->getChildrenCount();
    page->onAddDmg(nullptr, CCControlEventTouchUpInside);
    EXPECT_TRUE(page->arrows().empty());
    EXPECT_EQ(village->uiRoot()->getChildrenCount(), before - 2 + 1)
        << "the arrows out, the popup in";
}

TEST_F(HeroInfoPanelTest, TheItemPageShowsTheColoursTheBestHeroEarned) {
    // Hero 20 gets souls in four colours but items in two. Its missing third and fourth souls are
    // thus held back by the page, while the third item slot has no item at all.
    resources.write("config/table/ItemInfo.xml",
                    "<ItemInfo><row id='9201'/><row id='9202'/><row id='9203'/><row id='9204'/>"
                    "<row id='9211'/><row id='9212'/><row id='9302'/></ItemInfo>");
    resources.write("config/ItemData.xml",
                    "<ItemData>"
                    "<row id='9201' item_type='2' relation_id='20' color='1' icon='s1.png'/>"
                    "<row id='9202' item_type='2' relation_id='20' color='2'/>"
                    "<row id='9203' item_type='2' relation_id='20' color='3'/>"
                    "<row id='9204' item_type='2' relation_id='20' color='4'/>"
                    "<row id='9211' item_type='1' relation_id='20' color='1'/>"
                    "<row id='9212' item_type='1' relation_id='20' color='2'/>"
                    "<row id='9302' item_type='2' relation_id='101' color='2'/>"
                    "</ItemData>");
    // Built anew, because the data loaded in SetUp still holds the old tables.
    itemData.reset();
    itemData.emplace();
    itemData->load();
    heroes->addHeroWith(20, 2, 5, false);
    // One soul is in the bag and the second is not, so the page has to show "X 3" and also "X 0"
    // for a colour that is earned but not held.
    items->addItem(9201, 3);
    auto* page = dynamic_cast<HeroItemPanel*>(
        readWithLoaders({{"HeroItemPanel", HeroItemPanelLoader::loader()},
                         {"ItemButton", ItemButtonLoader::loader()}},
                        HeroItemPanel::kLayout, nullptr, 0));
    ASSERT_NE(page, nullptr);
    village->uiRoot()->addChild(page);
    page->setHero(20);
    // soulButton and itemButton take a colour counted from 1, mark takes an index counted from 0.
    // Both arrays are read with colour - 1.
    const bool souls[] = {true, true, false, false};
    for (int colour = 1; colour <= 4; ++colour) {
        ASSERT_NE(page->soulButton(colour), nullptr);
        EXPECT_EQ(page->soulButton(colour)->isVisible(), souls[colour - 1]) << colour;
        EXPECT_EQ(page->mark(colour - 1)->isVisible(), souls[colour - 1]) << colour;
    }
    const bool itemsShown[] = {true, true, false};
    for (int colour = 1; colour <= 3; ++colour)
        EXPECT_EQ(page->itemButton(colour)->isVisible(), itemsShown[colour - 1]) << colour;
    ItemButton* first = page->soulButton(1);
    EXPECT_EQ(first->itemId(), 9201);
    EXPECT_STREQ(first->countLabel()->getString(), "X 3");
    EXPECT_STREQ(page->soulButton(2)->countLabel()->getString(), "X 0");
    EXPECT_TRUE(first->getControl()->isGrayScale()) << "hero 20's first souls are locked";
    EXPECT_TRUE(first->getControl()->isTapOnly());
    // Another hero: its one soul item, the other slots hidden.
    page->setHero(101);
    EXPECT_FALSE(page->soulButton(1)->isVisible());
    EXPECT_TRUE(page->soulButton(2)->isVisible());
    EXPECT_FALSE(page->soulButton(2)->getControl()->isGrayScale());
    // The marks don't follow the buttons here: the soul of colour 2 is shown, yet its mark is
    // hidden. This test adds hero 20 alone, not hero 101.
    EXPECT_TRUE(page->mark(0)->isVisible());
    EXPECT_FALSE(page->mark(1)->isVisible());
}

}  // namespace
