// The skill, skill reset and hero information popups.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "game/data/skillPills.h"
#include "game/heroes/HeroInfoLayer.h"
#include "game/heroes/HeroInfoPanel.h"
#include "game/heroes/ResetSkillInfoLayer.h"
#include "game/heroes/SkillInfoLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/heroes/HeroConsoleTest.h"

namespace {

// Drives the popups that open from the hero information page, plus the separate hero information
// popup, and checks their labels, visibility and button greying. Each test puts a hero into the
// inherited heroes list, opens a popup through a helper and reads its nodes. The skill, buff and
// reset popups open through the page's own button handlers, so the page must have been given the
// hero first. The hero information popup is opened directly and then handed its hero. A null
// result from a popup helper means that no such popup stayed open, which some tests expect.
class HeroPopupsTest : public HeroConsoleTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because village, used below, comes from it.
        HeroConsoleTest::SetUp();
        page = dynamic_cast<HeroInfoPanel*>(
            readWithLoaders({{"HeroInfoPanel", HeroInfoPanelLoader::loader()},
                             {"CoverButton", CoverButtonLoader::loader()}},
                            HeroInfoPanel::kLayout, nullptr, 0));
        // A failure here ends SetUp and gtest skips the test body, so the tests can use page
        // without a null check.
        ASSERT_NE(page, nullptr);
        village->uiRoot()->addChild(page);
    }
    // Quality and buff are also written straight to the held hero, so a repeated call for the same
    // type, as in a loop over cases, takes the new values whatever adding a held hero does. The
    // hero's skill field carries the buff id, with -1 for none.
    void setHero(int32_t type, int16_t quality, int32_t buff) {
        heroes->addHeroWith(type, quality, 1, false);
        heroes->findHero(type)->quality = quality;
        heroes->findHero(type)->skill = buff;
        page->setHero(type);
    }
    // The popup the page's button opened, or null.
    SkillInfoLayer* skillPopup(bool buff) {
        // A popup left from an earlier call is removed first. Otherwise the lookup by name at the
        // end could return the old one, and a test expecting null would fail.
        if (CCNode* open = findPopup("SkillInfoLayer", nullptr))
            open->removeFromParentAndCleanup(true);
        if (buff)
            page->onBuffInfo(nullptr, CCControlEventTouchUpInside);
        else
            page->onSkillInfo(nullptr, CCControlEventTouchUpInside);
        return popup<SkillInfoLayer>("SkillInfoLayer");
    }
    // Works like skillPopup: remove the old popup, press the page's button, look the new one up by
    // name.
    ResetSkillInfoLayer* resetPopup() {
        if (CCNode* open = findPopup("ResetSkillInfoLayer", nullptr))
            open->removeFromParentAndCleanup(true);
        page->onResetBuffInfo(nullptr, CCControlEventTouchUpInside);
        return popup<ResetSkillInfoLayer>("ResetSkillInfoLayer");
    }
    // The companion is the node the popup hides while it is open. It may be null, and then the
    // popup has no home button to show.
    HeroInfoLayer* heroInfo(int32_t type, CCNode* companion) {
        auto* info = dynamic_cast<HeroInfoLayer*>(
            openPopup("layout/interface/yxxx_xg.ccbi", "HeroInfoLayer",
                      HeroInfoLayerLoader::loader(), nullptr, village->uiRoot(), 1, 1, 1, 2, 0));
        if (info) info->setHero(type, companion);
        return info;
    }

    // Belongs to the node tree once SetUp has added it to uiRoot, so the fixture doesn't delete
    // it.
    HeroInfoPanel* page = nullptr;
};

// Copies into a std::string so that EXPECT_EQ compares characters and not pointers. Bitmap font
// labels aren't covered, so the tests compare those with EXPECT_STREQ.
std::string text(CCLabelTTF* label) {
    return label->getString();
}

TEST_F(HeroPopupsTest, TheSkillPopupShowsTheNextEffectBelowTheTopLevel) {
    struct Case {
        int16_t quality;
        const char* name;
        const char* effect;
        const char* next;  // "" none
        const char* notice;
        bool top;
    };
    // The skill's level follows the hero's quality: quality 3 gives "Volley Lv.3" with "Five
    // arrows" now and "Six arrows" next. Quality 4 is the top, so it has no next effect.
    const Case cases[] = {
        {4, "Volley Lv.4", "Six arrows", "", "Top skill", true},
        {3, "Volley Lv.3", "Five arrows", "Six arrows", "Rise to orange", false},
        {1, "Volley Lv.1", "Three arrows", "Four arrows", "Rise to blue", false},
    };
    for (const Case& c : cases) {
        setHero(101, c.quality, -1);
        SkillInfoLayer* skill = skillPopup(false);
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(text(skill->skillNameLabel()), c.name);
        EXPECT_EQ(text(skill->descLabel()), "Many arrows");
        EXPECT_EQ(text(skill->effectDescLabel()), c.effect);
        EXPECT_EQ(skill->nextPad()->isVisible(), c.next[0] != '\0') << c.quality;
        // At the top level the next pad is hidden, so its label's text isn't checked.
        if (c.next[0] != '\0') EXPECT_EQ(text(skill->effectDescNextLabel()), c.next);
        EXPECT_EQ(skill->doublePad()->isVisible(), c.top) << c.quality;
        EXPECT_EQ(skill->singlePad()->isVisible(), !c.top) << c.quality;
        // The notice sits in a different label at the top level, matching whichever of the two
        // pads is visible.
        EXPECT_EQ(text(c.top ? skill->doubleNoteLabel() : skill->noticeLabel()), c.notice);
        EXPECT_EQ(skill->getOpacity(), PopLayer::kDefaultDim);
    }
    // A hero not held: the skill at level 1.
    heroes->reset();
    // Calls the page directly, because the fixture's setHero would add the hero again.
    page->setHero(101);
    SkillInfoLayer* unheld = skillPopup(false);
    ASSERT_NE(unheld, nullptr);
    EXPECT_EQ(text(unheld->skillNameLabel()), "Volley Lv.1");
    EXPECT_EQ(text(unheld->effectDescNextLabel()), "Four arrows");
    EXPECT_EQ(text(unheld->noticeLabel()), "Rise to blue");
}

TEST_F(HeroPopupsTest, TheBuffPopupShowsTheBuffOrClosesWithoutOne) {
    setHero(101, 4, 7);
    SkillInfoLayer* buff = skillPopup(true);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(text(buff->skillNameLabel()), "Aura Lv.2");
    EXPECT_EQ(text(buff->descLabel()), "Lifts all");
    EXPECT_EQ(text(buff->effectDescLabel()), "Lifts all by 5");
    EXPECT_FALSE(buff->nextPad()->isVisible());
    EXPECT_EQ(text(buff->doubleNoteLabel()), "Top buff");
    // No buff, or one the table lacks: the popup closes.
    for (int32_t none : {-1, 99}) {
        // The page isn't given the hero again, so the popup has to pick up the changed buff when
        // the button is pressed.
        heroes->findHero(101)->skill = none;
        EXPECT_EQ(skillPopup(true), nullptr) << none;
    }
}

TEST_F(HeroPopupsTest, TheResetPopupGreysTheResetsThePlayerCannotPay) {
    setHero(101, 2, 7);
    struct Case {
        uint32_t pills;
        int32_t diamonds;
        const char* count;
        bool plainGrey, dearGrey;
    };
    // The plain reset needs 5 pills, and the dear one needs the pills as well as 40 diamonds: with
    // 3 pills even 100 diamonds leave both grey. In the last row the count would become -1 as a
    // signed 32-bit number and grey both buttons.
    const Case cases[] = {
        {3, 100, "3/5", true, true},
        {5, 39, "5/5", false, true},
        {5, 40, "5/5", false, false},
        {0xFFFFFFFFu, 40, "4294967295/5", false, false},  // the server's count, unnarrowed
    };
    for (const Case& c : cases) {
        // Pills and diamonds are set before the popup opens, since nothing refreshes it
        // afterwards.
        skillPills::setHeld(c.pills);
        player->record().setI32At(PlayerRecord::kDiamonds, c.diamonds);
        ResetSkillInfoLayer* reset = resetPopup();
        ASSERT_NE(reset, nullptr);
        EXPECT_EQ(reset->heroId(), 101);
        EXPECT_EQ(text(reset->skillNameLabel()), "Aura Lv.2");
        EXPECT_EQ(text(reset->typeCostLabel()), c.count);
        EXPECT_STREQ(reset->diamondCostLabel()->getString(), "40");
        EXPECT_EQ(text(reset->freeCount1Label()), "1~3");
        EXPECT_EQ(text(reset->freeCount2Label()), "2~4");
        EXPECT_EQ(reset->resetSkillButton()->isGrayScale(), c.plainGrey) << c.count;
        EXPECT_EQ(reset->highResetSkillButton()->isGrayScale(), c.dearGrey)
            << c.count << c.diamonds;
    }
    // No buff, a buff the table lacks, or a quality without a reset row: the popup closes.
    for (auto [quality, buff] : {std::pair<int16_t, int32_t>{2, -1}, {2, 99}, {3, 7}}) {
        // Buff 7 opened the popup above at quality 2, so in the last pair the quality alone makes
        // it close.
        heroes->findHero(101)->quality = quality;
        heroes->findHero(101)->skill = buff;
        EXPECT_EQ(resetPopup(), nullptr) << quality << " " << buff;
    }
}

TEST_F(HeroPopupsTest, TheHeroInformationComparesWithTheBestAndHidesItsCompanion) {
    heroes->addHeroWith(101, 4, 10, true);
    // Replaces whatever buff the hero was added with, so that the buff lines checked below are
    // known.
    heroes->findHero(101)->skill = 8;
    CCNode* companion = CCNode::create();
    village->uiRoot()->addChild(companion);
    HeroInfoLayer* info = heroInfo(101, companion);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(companion->isVisible());
    EXPECT_TRUE(info->backButton()->isVisible());
    EXPECT_STREQ(info->titleLabel()->getString(), "Ranger");
    EXPECT_STREQ(info->levelLabel()->getString(), "10");
    EXPECT_TRUE(info->eliteMark()->isVisible());
    EXPECT_EQ(text(info->skillNameLabel()), "Volley Lv.4");
    EXPECT_EQ(text(info->skillDescLabel()), "Six arrows");
    EXPECT_EQ(text(info->buffNameLabel()), "Ward Lv.1");
    EXPECT_EQ(text(info->buffDescLabel()), "Guards");
    ASSERT_NE(info->damageBar(), nullptr);
    // This hero counts as the best of its kind, so both bars are full.
    EXPECT_FLOAT_EQ(info->damageBar()->getPercentage(), 100.0f);
    EXPECT_FLOAT_EQ(info->hpBar()->getPercentage(), 100.0f);
    EXPECT_EQ(info->getOpacity(), PopLayer::kDefaultDim);

    // The home button shows the companion again.
    frames->step(20);
    // Hits the home button, which heroInfoPopup() in HeroPanelLayouts.h places at (30, 10). The
    // close control is at (10, 10), so moving either in the layout means changing the taps here.
    touches->tap(1, CCPoint(30, 10));
    frames->step();
    EXPECT_EQ(findPopup("HeroInfoLayer", nullptr), nullptr);
    EXPECT_TRUE(companion->isVisible());
    // The close button leaves it hidden.
    info = heroInfo(101, companion);
    ASSERT_NE(info, nullptr);
    frames->step(20);
    touches->tap(1, CCPoint(10, 10));
    frames->step();
    EXPECT_EQ(findPopup("HeroInfoLayer", nullptr), nullptr);
    EXPECT_FALSE(companion->isVisible());
}

TEST_F(HeroPopupsTest, TheHeroInformationOfAHeroNotHeldFillsNothing) {
    heroes->addHeroWith(101, 1, 1, false);
    heroes->findHero(101)->skill = 99;  // a buff the table lacks: its line hidden
    HeroInfoLayer* info = heroInfo(101, nullptr);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->backButton()->isVisible());
    EXPECT_FALSE(info->buffNameLabel()->isVisible());
    EXPECT_FALSE(info->buffIcon()->isVisible());
    info->removeFromParentAndCleanup(true);
    // Hero 103 was never added. The popup node still exists, but its title stays empty and its
    // opacity stays 0.
    HeroInfoLayer* unheld = heroInfo(103, nullptr);
    ASSERT_NE(unheld, nullptr);
    EXPECT_STREQ(unheld->titleLabel()->getString(), "");
    EXPECT_EQ(unheld->getOpacity(), 0) << "not shown";
    // A hero without a unit row has no best: empty bars.
    heroes->addHeroWith(105, 1, 1, false);
    // Reuses the popup that showed nothing for 103, this time with a held hero.
    unheld->setHero(105, nullptr);
    EXPECT_FLOAT_EQ(unheld->damageBar()->getPercentage(), 0.0f);
    EXPECT_FLOAT_EQ(unheld->hpBar()->getPercentage(), 0.0f);
}

}  // namespace
