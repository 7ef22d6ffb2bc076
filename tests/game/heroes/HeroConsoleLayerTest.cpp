/*
 * Tests the hero console: the cards of its carousel, the area with the next upgrade, the button
 * for getting a hero, the recruit clock and the info pages. A test prepares heroes, bag, meat and
 * saved choices, opens the console, and then presses real points or calls the handlers directly.
 * Results are read from the labels, the popups that opened and the collected notices. Where data
 * changes under an open console, the test shows the hero again or posts the event that refreshes
 * it. Saved choices go through CCUserDefault, so they are written before the console opens.
 */
#include "game/heroes/HeroConsoleLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/extension/CCBSequence.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/HeroEvents.h"
#include "game/heroes/HeroTip.h"
#include "game/heroes/HeroUpStarLayer.h"
#include "game/heroes/OpenBagNoticeLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SlideControl.h"
#include "game/ui/SoulTip.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/YellowMsgbox.h"
#include "game/ui/openPopup.h"
#include "tests/game/heroes/HeroConsoleTest.h"
#include "tests/game/ui/StoreLayouts.h"

namespace {

// The three colour helpers compare exact channels. The console uses red for what is short, black
// for an item count that is met and white for a cost that is met, so the upgrade test checks red
// and its counterpart together.
bool isBlack(const ccColor3B& c) {
    return c.r == 0 && c.g == 0 && c.b == 0;
}
bool heroConsoleLayerIsRed(const ccColor3B& c) {
    return c.r == 255 && c.g == 0 && c.b == 0;
}
bool isWhite(const ccColor3B& c) {
    return c.r == 255 && c.g == 255 && c.b == 255;
}

using Texts = std::vector<std::string>;

// Writes straight into the hero's record: nothing is checked and no event goes out, so the caller
// has to show the hero again. Stars come before quality here, the reverse of addHeroWith.
void raise(tagHero* hero, int16_t stars, int16_t quality, int32_t elite) {
    hero->starLevel = stars;
    hero->quality = quality;
    hero->elite = elite;
}

TEST_F(HeroConsoleTest, TheFunctionAreaShowsTheNextUpgradeWithItsItemAndMeat) {
    heroes->addHero(101);
    HeroConsoleLayer* console = openConsole();
    ASSERT_NE(console, nullptr);
    struct Case {
        int16_t stars, quality;
        int32_t elite;
        int32_t held, meat;
        const char* caption;  // "" the function button hidden
        const char* count;    // "" the item line hidden
        bool countRed;
        const char* cost;
        bool costRed;
    };
    // The first two rows stand on either side of the limits: 2 of 2 items and 100 meat are enough,
    // while 1 of 2 and 99 turn both numbers red. Four stars lead to three different captions:
    // "Beyond" at quality 1, "Promote" at quality 2, and "Star" at quality 2 once elite is 1.
    const Case cases[] = {
        {1, 1, 0, 2, 100, "Star", "2/2", false, "100", false},  // held = needed, meat = cost
        {1, 1, 0, 1, 99, "Star", "1/2", true, "100", true},
        {2, 1, 0, 5, 500, "Star", "", false, "150", false},  // the step's item is -1
        {3, 1, 0, 5, 500, "Star", "", false, "170", false},  // a count of 0
        {4, 1, 0, 0, 500, "Beyond", "0/1", true, "200", false},
        {4, 2, 0, 0, 500, "Promote", "0/1", true, "300", false},
        {6, 3, 0, 0, 500, "Promote", "", false, "400", false},  // a promotion without item
        {4, 2, 1, 5, 500, "Star", "", false, "0", false},       // elite: a star step without row
        {4, 3, 0, 0, 500, "", "", false, "", false},
        {10, 4, 1, 0, 500, "", "", false, "", false},
    };
    for (const Case& c : cases) {
        raise(heroes->findHero(101), c.stars, c.quality, c.elite);
        // addItem adds to what is held, so the count of the row before is removed first.
        if (const int32_t held = items->itemCount(5001)) items->removeItem(5001, held);
        if (c.held > 0) items->addItem(5001, c.held);
        stock->setMeat(c.meat);
        // One console serves all rows; showing the hero again makes it read the values just
        // written.
        console->showHero(101, true);
        const std::string name = std::to_string(c.stars) + " " + std::to_string(c.quality);
        EXPECT_STREQ(console->titleLabel()->getString(), "Ranger");
        // Hero 101 is owned, so the button for getting a hero stays hidden even when no upgrade is
        // left.
        EXPECT_FALSE(console->getButton()->isVisible()) << name;
        EXPECT_EQ(console->costButton()->isVisible(), c.caption[0] != '\0') << name;
        EXPECT_EQ(console->itemPad()->isVisible(), c.count[0] != '\0') << name;
        // With the function button hidden there is no caption, cost or count to compare.
        if (c.caption[0] == '\0') continue;
        EXPECT_STREQ(console->changeLabel()->getString(), c.caption) << name;
        EXPECT_STREQ(console->costLabel()->getString(), c.cost) << name;
        EXPECT_EQ(heroConsoleLayerIsRed(console->costLabel()->getColor()), c.costRed) << name;
        EXPECT_EQ(isWhite(console->costLabel()->getColor()), !c.costRed) << name;
        // The item line is hidden in this row, so its text and colour are not looked at.
        if (c.count[0] == '\0') continue;
        EXPECT_STREQ(console->itemCountLabel()->getString(), c.count) << name;
        EXPECT_EQ(heroConsoleLayerIsRed(console->itemCountLabel()->getColor()), c.countRed) << name;
        EXPECT_EQ(isBlack(console->itemCountLabel()->getColor()), !c.countRed) << name;
    }
}

TEST_F(HeroConsoleTest, TheFunctionButtonOpensThePanelOrSaysWhatIsMissing) {
    // The second number is the quality and the third the star level: hero 101 starts at one star,
    // 14 and 51 at six stars of quality 2.
    heroes->addHeroWith(101, 1, 1, false);
    heroes->addHeroWith(14, 2, 6, false);
    heroes->addHeroWith(51, 2, 6, false);
    HeroConsoleLayer* console = openConsole();
    ASSERT_NE(console, nullptr);

    // Without the star item the bag notice opens about it; with it the star panel opens.
    console->showHero(101, true);
    console->onFunc(nullptr, CCControlEventTouchUpInside);
    // The missing item is left in noticeItem, so this shows what the bag notice is about.
    EXPECT_EQ(heroes->noticeItem, 5001);
    EXPECT_NE(popup<OpenBagNoticeLayer>("OpenBagNoticeLayer"), nullptr);
    EXPECT_EQ(popup<HeroUpStarLayer>("HeroUpStarLayer"), nullptr);
    // The two items the first star step needs. The handler is called again without showing the
    // hero anew, and this time the panel opens in place of the notice.
    items->addItem(5001, 2);
    console->onFunc(nullptr, CCControlEventTouchUpInside);
    auto* panel = popup<HeroUpStarLayer>("HeroUpStarLayer");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->heroId(), 101);
    EXPECT_TRUE(panel->isVisible());

    // Heroes 14 and 51 have no beyond-god step from quality 2: only the notice.
    for (int32_t type : {14, 51}) {
        notices->texts.clear();
        console->showHero(type, true);
        // The caption still offers the step; the refusal comes only when the button is pressed.
        EXPECT_STREQ(console->changeLabel()->getString(), "Beyond");
        console->onFunc(nullptr, CCControlEventTouchUpInside);
        EXPECT_EQ(notices->texts, Texts{"not_open_hero_up_beyond"}) << type;
        EXPECT_EQ(console->yellowBox(), nullptr) << type;
    }
}

TEST_F(HeroConsoleTest, ShortYellowPointsOpenTheYellowBoxWhichClosesWithTheConsole) {
    heroes->addHeroWith(101, 3, 8, false);
    HeroConsoleLayer* console = openConsole();
    ASSERT_NE(console, nullptr);
    console->showHero(101, true);
    console->onFunc(nullptr, CCControlEventTouchUpInside);
    YellowMsgbox* box = console->yellowBox();
    ASSERT_NE(box, nullptr);
    // The box hangs on the UI root beside the console and not inside it, so it does not vanish
    // with the console's node and has to be taken down on closing.
    EXPECT_EQ(box->getParent(), village->uiRoot());
    ASSERT_NE(console->countNoticeLabel(), nullptr);
    EXPECT_STREQ(console->countNoticeLabel()->getString(), "5");
    // Taken with the box already open: the same number after the second press means no second box
    // was added behind the first.
    const unsigned children = village->uiRoot()->getChildrenCount();
    console->onFunc(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(console->yellowBox(), box) << "the open box shows again";
    EXPECT_EQ(village->uiRoot()->getChildrenCount(), children);

    // Keeps the box alive after the console lets go of it, so that its parent can still be read;
    // the release at the end gives this reference back.
    box->retain();
    console->close();
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(findPopup("HeroConsoleLayer", village->uiRoot()), nullptr);
    box->release();
}

TEST_F(HeroConsoleTest, OwnedHeroesComeFirstAndHeldItemsGiveCardsToTheOthers) {
    heroes->addHero(103);
    items->addItem(8104, 1);  // a soul of colour 4 of hero 104; none of 101, 102 or 105
    HeroConsoleLayer* console = openConsole();
    ASSERT_NE(console, nullptr);
    ASSERT_NE(console->cardFor(103), nullptr);
    ASSERT_NE(console->cardFor(104), nullptr);
    // These heroes are neither owned nor have an item in the bag, so they get no card.
    for (int32_t type : {101, 102, 105, 14, 51}) EXPECT_EQ(console->cardFor(type), nullptr) << type;
    // The tag is the card's place in the carousel: the owned hero at 0, then the one with a soul
    // item at 1.
    EXPECT_EQ(console->cardFor(103)->getTag(), 0);
    EXPECT_EQ(console->cardFor(104)->getTag(), 1);
    EXPECT_FLOAT_EQ(console->heroList()->spacing(), 191.0f) << "a window of 3:2 is not very wide";
    // Seven hero types: the carousel starts at the second card, which is selected and shown.
    EXPECT_EQ(console->heroList()->current(), 1);
    EXPECT_TRUE(console->cardFor(104)->isSelected());
    EXPECT_FALSE(console->cardFor(103)->isSelected());
    EXPECT_EQ(console->shownHero(), 104);
    // Hero 104 is shown but not owned, so the get button takes the place of the upgrade button.
    EXPECT_TRUE(console->getButton()->isVisible());
    EXPECT_FALSE(console->costButton()->isVisible());
    CCControlButton* control = console->cardFor(103)->getControl();
    // Tap-only keeps a drag that starts on a card from choosing it, as the drag test below plays
    // through.
    EXPECT_TRUE(control->isTapOnly());
    EXPECT_FALSE(control->getZoomOnTouchDown());
}

TEST_F(HeroConsoleTest, WithOneHeroTypeTheCarouselStartsAtTheFirstCard) {
    resources.write("config/HeroClient.xml",
                    "<HeroClient><row id='101' name='Ranger' pic_name='a'/></HeroClient>");
    // Made anew and loaded after the file is replaced and before the console opens, so the console
    // sees a single hero type.
    heroData.reset();
    heroData.emplace();
    heroData->load();
    heroes->addHero(101);
    HeroConsoleLayer* console = openConsole();
    ASSERT_NE(console, nullptr);
    // With several types the carousel starts at index 1; here there is no second card, so it has
    // to fall back to 0.
    EXPECT_EQ(console->heroList()->current(), 0);
    EXPECT_EQ(console->shownHero(), 101);
    EXPECT_TRUE(console->cardFor(101)->isSelected());
}

TEST_F(HeroConsoleTest, ADragOverACardIsNoTap) {
    heroes->addHero(101);
    HeroConsoleLayer* console = openConsole();
    ASSERT_NE(console, nullptr);
    HeroTip* card = console->cardFor(101);
    ASSERT_NE(card, nullptr);
    // The card is selected on opening, so it is cleared first; otherwise a wrongly accepted tap
    // could not be seen.
    card->setSelected(false);
    // The only card stands at the carousel's centre, its 20 x 20 button up and right of it.
    const CCPoint onCard(58, 42);
    // The finger goes from y 42 down to 30, which is 12 points away, then back to 42.5, and lifts
    // where it started. The distance between start and end alone would look like a tap, so the
    // farthest point on the way has to count.
    touches->down(1, onCard);
    touches->moveTo(1, CCPoint(58, 30));
    touches->moveTo(1, onCard + CCPoint(0, 0.5f));
    touches->up(1, onCard);
    // Gives the carousel time to come to rest, so that the card is back under the point for the
    // real tap.
    for (int i = 0; i < 60; ++i) frames->step();
    EXPECT_FALSE(card->isSelected()) << "moved more than 10 points on the way";
    touches->tap(1, onCard);
    frames->step();
    EXPECT_TRUE(card->isSelected());
}

TEST_F(HeroConsoleTest, TheGetButtonChecksTheRequirementsBeforeTheStore) {
    writeLayout("layout/interface/sd.ccbi", kStoreLayout);
    setStageStars(1, 2);
    HeroConsoleLayer* console = openConsole();
    ASSERT_NE(console, nullptr);
    // The console closes itself when the store opens, and its parent is read after that; the
    // reference keeps it alive until the release at the end.
    console->retain();
    struct Case {
        int32_t type;
        Texts told;
    };
    const Case refused[] = {
        {102, {"Win Fortress first"}},  // stage 1 won with 2 stars of 3
        {104, {"Not sold"}},
        {105, {"Lobby 5 first"}},
    };
    for (const Case& c : refused) {
        // The same console serves the three refusals, so the notices are cleared to compare each
        // one alone.
        notices->texts.clear();
        console->showHero(c.type, true);
        console->onGetBtn(nullptr, CCControlEventTouchUpInside);
        EXPECT_EQ(notices->texts, c.told) << c.type;
        EXPECT_EQ(findPopup("StoreLayer", village->uiRoot()), nullptr) << c.type;
    }

    // The third star meets what hero 102 asks for. The same press now gives no notice, opens the
    // store at page 2 and closes the console.
    setStageStars(1, 3);
    notices->texts.clear();
    console->showHero(102, true);
    console->onGetBtn(nullptr, CCControlEventTouchUpInside);
    EXPECT_TRUE(notices->texts.empty());
    auto* store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", village->uiRoot()));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->currentPage(), 2);
    EXPECT_EQ(console->getParent(), nullptr) << "the console closed";
    console->release();
}

TEST_F(HeroConsoleTest, TheGetButtonIsGreyExactlyWhenTheSelectedCardFails) {
    // Neither hero is owned; the soul items alone give them cards, and so the get button applies
    // to both.
    items->addItem(8105, 1);  // hero 105, asking for lobby level 5
    items->addItem(8103, 1);  // hero 103, asking nothing
    HeroConsoleLayer* console = openConsole();
    ASSERT_NE(console, nullptr);
    HeroTip* limited = console->cardFor(105);
    HeroTip* free = console->cardFor(103);
    ASSERT_NE(limited, nullptr);
    ASSERT_NE(free, nullptr);
    EXPECT_STREQ(limited->heroGetNoticeLabel()->getString(), "Lobby 5 first");
    EXPECT_TRUE(limited->heroGetNoticeLabel()->isVisible());
    EXPECT_TRUE(isBlack(limited->heroGetNoticeLabel()->getColor()));

    CCControlButton* get = console->getButton()->getControl();
    // The handler gets the card's own control as the sender, as a real tap would pass it, and
    // finds the card from that.
    console->onSel(limited->getControl(), CCControlEventTouchUpInside);
    EXPECT_EQ(console->shownHero(), 105);
    EXPECT_TRUE(get->isGrayScale());
    console->onSel(free->getControl(), CCControlEventTouchUpInside);
    EXPECT_EQ(console->shownHero(), 103);
    // The grey look has to go again when a hero without requirements is chosen, and the card
    // chosen before loses its selection.
    EXPECT_FALSE(get->isGrayScale());
    EXPECT_FALSE(limited->isSelected());
}

TEST_F(HeroConsoleTest, TheClockCountsToTheNextEvenHourOfServerTime) {
    HeroConsoleLayer* console = openConsole();
    ASSERT_NE(console, nullptr);
    EXPECT_FALSE(console->rechargeTimeLabel()->isVisible()) << "until the first tick";
    struct Case {
        int hour, minute, second;
        int seconds;
    };
    // From 14:59:30 the next even hour is 16:00, which is 3600 + 30 seconds away; 15:00 does not
    // count. At exactly 16:00:00 the target is already 18:00, so the clock shows 7200 seconds and
    // not 0.
    const Case cases[] = {{14, 59, 30, 3630}, {15, 59, 30, 30}, {16, 0, 0, 7200}};
    for (const Case& c : cases) {
        clock->set(tagDWORDTime(2013, 5, 10, c.hour, c.minute, c.second));
        // Called directly in place of waiting for the tick, so the time shown belongs exactly to
        // the clock just set.
        console->updateRecruitClock();
        EXPECT_TRUE(console->rechargeTimeLabel()->isVisible());
        EXPECT_EQ(std::string(console->rechargeTimeLabel()->getString()),
                  UIHelpers::formatDuration(c.seconds))
            << c.hour << ":" << c.minute;
    }
}

TEST_F(HeroConsoleTest, TheClockChoiceIsRemembered) {
    // Written before the console opens, because the choice is applied on opening: the clock stands
    // on its "stop" sequence.
    CCUserDefault::sharedUserDefault()->setBoolForKey("ClockShow", false);
    HeroConsoleLayer* console = openConsole();
    ASSERT_NE(console, nullptr);
    ASSERT_NE(console->clockAnimation(), nullptr);
    EXPECT_FALSE(console->clockOn());
    ASSERT_NE(console->clockAnimation()->getRunningSequence(), nullptr);
    EXPECT_EQ(console->clockAnimation()->getRunningSequence()->getName(), std::string("stop"));
    // One press switches the clock on, starts the "go" sequence, saves the choice and tells the
    // remaining time.
    console->onTime(nullptr, CCControlEventTouchUpInside);
    EXPECT_TRUE(console->clockOn());
    EXPECT_EQ(console->clockAnimation()->getRunningSequence()->getName(), std::string("go"));
    EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey("ClockShow", false));
    EXPECT_EQ(notices->texts, Texts{"hero_refresh_time_remaining"});
}

TEST_F(HeroConsoleTest, TheRememberedPageShowsOnlyWhileItExists) {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // Page 1 is remembered, but hero 101 has two stars and so just one page. The console falls
    // back to page 0 and saves that.
    defaults->setIntegerForKey("HeroInfoPageNum", 1);
    heroes->addHeroWith(101, 1, 2, false);
    HeroConsoleLayer* console = openConsole();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->pageCount(), 1);
    EXPECT_EQ(console->page(), 0);
    // The default of -1 differs from both pages, so a missing key could not pass for the saved 0.
    EXPECT_EQ(defaults->getIntegerForKey("HeroInfoPageNum", -1), 0);
    EXPECT_FALSE(console->turner()->isVisible());
    EXPECT_TRUE(console->infoPage()->isVisible());
    EXPECT_STREQ(console->skillDescLabel()->getString(), "Hero");
    EXPECT_NE(console->infoPanel(), nullptr);
    EXPECT_EQ(console->itemPanel(), nullptr);

    // A third star unlocks the second page while the console is open; the page remembered
    // before shows in the next console.
    heroes->findHero(101)->starLevel = 3;
    GameEventBus::instance()->post(HeroPromoteUnlockedEvent());
    EXPECT_EQ(console->pageCount(), 2);
    EXPECT_TRUE(console->turner()->isVisible());
    ASSERT_NE(console->itemPanel(), nullptr);
    console->close();
    // The fallback above overwrote the saved page with 0, so 1 is written again for the next
    // console.
    defaults->setIntegerForKey("HeroInfoPageNum", 1);
    console = openConsole();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->page(), 1);
    EXPECT_TRUE(console->itemPage()->isVisible());
    EXPECT_FALSE(console->infoPage()->isVisible());
    EXPECT_STREQ(console->skillDescLabel()->getString(), "Souls");
}

TEST_F(HeroConsoleTest, TheSlideHintIsGivenOnceAHeroHasMoreThanTwoStars) {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    heroes->addHeroWith(101, 1, 2, false);
    HeroConsoleLayer* console = openConsole();
    ASSERT_NE(console, nullptr);
    EXPECT_FALSE(defaults->getBoolForKey("hero-slide-hint", false));
    // The hint is decided on opening, so the console is closed and opened again after the third
    // star.
    console->close();
    heroes->findHero(101)->starLevel = 3;
    ASSERT_NE(openConsole(), nullptr);
    EXPECT_TRUE(defaults->getBoolForKey("hero-slide-hint", false));
}

TEST_F(HeroConsoleTest, EventsRefreshTheShownHeroAndItsCard) {
    heroes->addHeroWith(101, 1, 1, false);
    HeroConsoleLayer* console = openConsole();
    ASSERT_NE(console, nullptr);
    console->showHero(101, true);
    EXPECT_STREQ(console->itemCountLabel()->getString(), "0/2");
    // The bag changes first and the event follows, because the refresh reads the bag when the
    // event arrives.
    items->addItem(5001, 2);
    GameEventBus::instance()->post(ItemsChangedEvent());
    EXPECT_STREQ(console->itemCountLabel()->getString(), "2/2");
    heroes->findHero(101)->starLevel = 2;
    // The event carries the hero's id. It has to reach both the card, whose star label becomes 2,
    // and the function area, where the cost moves on to the 150 of the second star step.
    GameEventBus::instance()->post(HeroStarUpEvent(101));
    EXPECT_STREQ(console->cardFor(101)->starLabel()->getString(), "2");
    EXPECT_STREQ(console->costLabel()->getString(), "150");
}

}  // namespace
