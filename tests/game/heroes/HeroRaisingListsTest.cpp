// The star list and its rows, the star step popup, and the openers of the steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCProgressTimer.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroEvents.h"
#include "game/foundation/hashName.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/UpHeroBtn.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SoulTip.h"
#include "tests/game/heroes/HeroRaisingTest.h"

namespace {

const ccColor3B kWhiteText = {255, 255, 255};
const ccColor3B kBlackText = {0, 0, 0};
const ccColor3B kRedText = {255, 0, 0};

class HeroRaisingListsTest : public HeroRaisingTest {
protected:
    // The frames step even if the opener gave null, so callers assert the list themselves. Taps go
    // by screen position, which is why the rows come to rest before the list is handed back.
    HeroUpStarMainLayer* openList() {
        HeroUpStarMainLayer* list = HeroUpStarMainLayer::open();
        frames->step(20);  // popped in
        return list;
    }
    // The row's left edge and its top's distance below the container's top.
    static std::pair<float, float> placeOf(UpHeroBtn* row) {
        // Node coordinates grow upwards from the parent's bottom, so the distance from the top is
        // the parent's height less the box's upper edge.
        const CCRect box = row->boundingBox();
        return {box.getMinX(), row->getParent()->getContentSize().height - box.getMaxY()};
    }
};

// Row i stands in column i / 2, at place i % 2 from the top: of five heroes the last, i = 4, opens
// the third column at 540, 20. Columns are 260 apart after a margin of 20, so three take 3 x 260 +
// 20 = 800. The very wide frame draws the two rows of a column from 240 to 233 apart.
TEST_F(HeroRaisingListsTest, RowsStandTwoAColumnInHeroOrder) {
    struct Case {
        std::vector<int32_t> heroes;
        bool veryWide;
        std::vector<std::pair<float, float>> places;
        float width;
    };
    const Case cases[] = {
        {{101}, false, {{20, 20}}, 300},  // 280 wanted: the container's own 300 stays
        {{102, 14, 101, 51, 20},
         false,
         {{20, 20}, {20, 260}, {280, 20}, {280, 260}, {540, 20}},
         800},
        {{101, 14}, true, {{20, 16}, {20, 249}}, 300},
    };
    for (const Case& c : cases) {
        heroes->reset();
        for (int32_t type : c.heroes) hero(type, 1, 1);
        // The wide frame has to hold only while the list is built. It is put back before the first
        // assertion, as a failed one leaves the test.
        view->setFrameSize(c.veryWide ? 1136 : kWidth, c.veryWide ? 640 : kHeight);
        HeroUpStarMainLayer* list = openList();
        view->setFrameSize(kWidth, kHeight);
        ASSERT_NE(list, nullptr);
        EXPECT_FLOAT_EQ(list->list()->getContainer()->getContentSize().width, c.width);
        // Rows are expected by ascending type whatever order the case added them in: 102, 14, 101,
        // 51, 20 come out as 14, 20, 51, 101, 102.
        std::vector<int32_t> ascending = c.heroes;
        std::sort(ascending.begin(), ascending.end());
        for (size_t i = 0; i < c.places.size(); ++i) {
            UpHeroBtn* row = list->buttonAt(static_cast<int>(i));
            ASSERT_NE(row, nullptr) << i;
            EXPECT_EQ(row->heroId(), ascending[i]);
            EXPECT_EQ(placeOf(row), c.places[i]) << "row " << i << " of " << c.heroes.size();
            EXPECT_TRUE(row->getControl()->isTapOnly());
        }
        EXPECT_EQ(list->buttonAt(-1), nullptr);
        EXPECT_EQ(list->buttonAt(static_cast<int>(c.heroes.size())), nullptr);
        list->close();
    }
}

// A row picks its next step from quality and stars together, then shows that step's meat and item.
// Hero 101 at quality 1 has star steps at 1 to 3 stars and goes beyond god at 4, while the same 4
// stars at quality 2 call for a promotion.
TEST_F(HeroRaisingListsTest, ARowShowsThePriceOfTheHerosNextStep) {
    struct Case {
        int32_t type;
        int16_t quality, stars;
        int32_t held, meat;
        const char* cost;  // "" no cost shown
        bool costRed;
        const char* count;  // "" no item shown
        bool countRed;
        int32_t item;
    };
    // The first two cases sit on the edges: 100 meat for a price of 100 stays white and 99 turns
    // red, 2 items of 2 stay white and 1 of 2 turns red.
    const Case cases[] = {
        {101, 1, 1, 2, 100, "100", false, "2/2", false, 5001},  // star step, both just enough
        {101, 1, 1, 1, 99, "100", true, "1/2", true, 5001},
        {101, 1, 2, 0, 500, "150", false, "", false, 0},        // item -1: no item
        {101, 1, 3, 0, 500, "170", false, "", false, 0},        // count 0: no item
        {102, 1, 1, 0, 500, "0", false, "", false, 0},          // no step row: the cost alone
        {101, 1, 4, 0, 500, "200", false, "0/1", true, 5101},   // beyond god
        {14, 1, 4, 0, 500, "0", false, "", false, 0},           // beyond god without an item
        {101, 2, 4, 1, 500, "300", false, "1/1", false, 5201},  // promotion
        {101, 3, 6, 0, 500, "400", false, "", false, 0},        // promotion, item -1
    };
    for (const Case& c : cases) {
        heroes->reset();
        hero(c.type, c.quality, c.stars);
        // The star item and the promotion item are held in the same number, so one figure serves
        // either step. Item 5101 is never given, hence the 0/1 beyond god.
        hold(5001, c.held);
        hold(5201, c.held);
        stock->setMeat(c.meat);
        HeroUpStarMainLayer* list = openList();
        ASSERT_NE(list, nullptr);
        UpHeroBtn* row = list->buttonAt(0);
        ASSERT_NE(row, nullptr);
        const std::string name = std::to_string(c.type) + " q" + std::to_string(c.quality) + " s" +
                                 std::to_string(c.stars);
        EXPECT_EQ(text(row->levelLabel()), std::to_string(c.stars)) << name;
        EXPECT_FALSE(row->limitLabel()->isVisible()) << name;
        EXPECT_EQ(row->costPad()->isVisible(), c.cost[0] != '\0') << name;
        EXPECT_EQ(text(row->costLabel()), c.cost) << name;
        EXPECT_TRUE(sameColour(row->costLabel()->getColor(), c.costRed ? kRedText : kWhiteText))
            << name;
        EXPECT_EQ(row->itemPad()->isVisible(), c.count[0] != '\0') << name;
        if (c.count[0] != '\0') {
            EXPECT_EQ(text(row->itemCountNoteLabel()), c.count) << name;
            EXPECT_TRUE(sameColour(row->itemCountNoteLabel()->getColor(),
                                   c.countRed ? kRedText : kWhiteText))
                << name;
            EXPECT_EQ(row->soulTip()->itemId(), c.item) << name;
        }
        list->close();
    }
    // Quality 4 at 10 stars: the top text and no cost.
    heroes->reset();
    // With no step left there is nothing to price, so both pads give way to the text.
    hero(101, 4, 10, true);
    HeroUpStarMainLayer* list = openList();
    ASSERT_NE(list, nullptr);
    UpHeroBtn* top = list->buttonAt(0);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->limitLabel()->isVisible());
    EXPECT_EQ(text(top->limitLabel()), "At the top");
    EXPECT_FALSE(top->costPad()->isVisible());
    EXPECT_FALSE(top->itemPad()->isVisible());
    EXPECT_TRUE(top->eliteMark()->isVisible());
}

TEST_F(HeroRaisingListsTest, ARowFollowsItsHerosStepsInPlace) {
    hero(101, 1, 1);
    hold(5001, 2);
    stock->setMeat(1000);
    HeroUpStarMainLayer* list = openList();
    ASSERT_NE(list, nullptr);
    UpHeroBtn* row = list->buttonAt(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(row->costLabel()), "100");
    // The record changes first and the event follows, since the row reads the hero again when
    // told. No frame is stepped before the checks, so the refresh has to happen inside post().
    heroes->findHero(101)->starLevel = 2;
    GameEventBus::instance()->post(HeroStarUpEvent(101));
    EXPECT_EQ(list->buttonAt(0), row) << "the same row";
    EXPECT_EQ(text(row->levelLabel()), "2");
    EXPECT_EQ(text(row->costLabel()), "150");
    EXPECT_FALSE(row->itemPad()->isVisible());
    // Quality stays 1 here: the event only makes the row read again, and it is the 4 stars that
    // turn its price into 200.
    heroes->findHero(101)->starLevel = 4;
    GameEventBus::instance()->post(HeroQualityUpEvent(101));
    EXPECT_EQ(text(row->costLabel()), "200") << "the beyond-god step's meat";
}

// Items that come while the list is open (a lottery reached from a row's hero information) are
// counted at once: the row does not keep the count it was opened with.
TEST_F(HeroRaisingListsTest, ARowCountsTheItemsThatComeWhileItIsOpen) {
    hero(101, 1, 1);
    hold(5001, 1);
    stock->setMeat(1000);
    HeroUpStarMainLayer* list = openList();
    ASSERT_NE(list, nullptr);
    UpHeroBtn* row = list->buttonAt(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(row->itemCountNoteLabel()), "1/2");
    // The count is not cut off at what the step needs: 3 held of 2 reads 3/2, in white as nothing
    // is lacking.
    hold(5001, 3);
    GameEventBus::instance()->post(ItemsChangedEvent());
    EXPECT_EQ(list->buttonAt(0), row) << "the same row";
    EXPECT_EQ(text(row->itemCountNoteLabel()), "3/2");
    EXPECT_TRUE(sameColour(row->itemCountNoteLabel()->getColor(), kWhiteText));
}

// A quality with a picture replaces the row's background and one without leaves the last one
// standing, so the sprites are compared by pointer through the qualities 5, 2 and 0.
TEST_F(HeroRaisingListsTest, AQualityWithoutPicturesKeepsTheRowsBackground) {
    hero(101, 5, 5);  // the server's value: no box, no frame
    HeroUpStarMainLayer* list = openList();
    ASSERT_NE(list, nullptr);
    UpHeroBtn* row = list->buttonAt(0);
    ASSERT_NE(row, nullptr);
    CCControlButton* control = row->getControl();
    CCScale9Sprite* laidOut = control->getBackgroundSpriteForState(CCControlStateNormal);
    ASSERT_NE(laidOut, nullptr);
    heroes->findHero(101)->quality = 2;
    row->setHero(101);
    CCScale9Sprite* blue = control->getBackgroundSpriteForState(CCControlStateNormal);
    EXPECT_NE(blue, laidOut) << "quality 2 has its box";
    // Quality 0 comes after 2 so that the background to keep is the blue box: the row holds on to
    // what it has and does not go back to the laid-out sprite.
    heroes->findHero(101)->quality = 0;
    row->setHero(101);
    EXPECT_EQ(control->getBackgroundSpriteForState(CCControlStateNormal), blue);
}

TEST_F(HeroRaisingListsTest, AStarRowOpensItsStepWhoseButtonSendsItAndHomeLeadsBack) {
    // The session must be connected before the step's button is tapped, as the request is read
    // back from the loopback server.
    connect();
    hero(101, 1, 1);
    hold(5001, 2);
    stock->setMeat(1000);
    HeroUpStarMainLayer* list = openList();
    ASSERT_NE(list, nullptr);
    tap(list->buttonAt(0)->getControl());
    EXPECT_EQ(findPopup("HeroUpStarMainLayer", nullptr), nullptr) << "the list closed";
    auto* step = popup<HeroUpgradeStarLayer>("HeroUpgradeStarLayer");
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->isVisible());
    EXPECT_EQ(step->heroId(), 101);
    // The title is the hero's name, level_star_1, the star count aimed at (1 + 1) and
    // level_star_2.
    EXPECT_EQ(text(step->titleLabel()), "Ranger to 2 stars");
    EXPECT_EQ(text(step->levelLabel()), "1");
    EXPECT_EQ(text(step->itemCountLabel()), "2/2");
    EXPECT_TRUE(sameColour(step->itemCountLabel()->getColor(), kBlackText)) << "held = needed";
    EXPECT_FALSE(step->costButton()->getControl()->isGrayScale());
    EXPECT_EQ(text(step->costLabel()), "100");
    // Green (now) over yellow (next), both against the best of the hero.
    const int32_t now = heroDamagePerSecond(101, 1, 1, false);
    const int32_t next = heroDamagePerSecond(101, 1, 2, false);
    // A full bar is this hero at quality 4 with 10 stars and elite, so both bars are shares of one
    // figure and can be compared.
    const int32_t best = heroDamagePerSecond(101, 4, 10, true);
    ASSERT_GT(next, now);
    EXPECT_EQ(text(step->damageLabel()), std::to_string(now) + "+" + std::to_string(next - now));
    const HeroCompareBars& bars = step->damageBars();
    ASSERT_TRUE(bars.nowBar() && bars.nextBar());
    // 100.0f comes first so that the division is done in floats; now / best in whole numbers would
    // drop the fraction.
    EXPECT_FLOAT_EQ(bars.nowBar()->getPercentage(), 100.0f * now / best);
    EXPECT_FLOAT_EQ(bars.nextBar()->getPercentage(), 100.0f * next / best);
    // Siblings draw in child order, so the shorter green bar has to come later or the yellow one
    // would cover it.
    CCArray* drawn = step->damageRoot()->getChildren();
    EXPECT_GT(drawn->indexOfObject(bars.nowBar()), drawn->indexOfObject(bars.nextBar()))
        << "green drawn over yellow";

    // tapAt() goes by position, so the popup has to finish popping in first. A tap at x 80 lands
    // on the cost button, the later one at x 30 on the home button.
    frames->step(20);
    tapAt(80);
    const std::vector<Bytes> sent = requests(1);
    EXPECT_EQ(u32(sent.back(), 0), hashName("NET_SIC_hero_upstar"));
    EXPECT_EQ(heroes->findHero(101)->starLevel, 2);
    EXPECT_EQ(popup<HeroUpgradeStarLayer>("HeroUpgradeStarLayer"), nullptr) << "closed once sent";

    // The home button of the next step reopens the list.
    heroes->openUpgradeScreen(101);
    ASSERT_NE(popup<HeroUpgradeStarLayer>("HeroUpgradeStarLayer"), nullptr);
    frames->step(20);
    tapAt(30);
    EXPECT_EQ(popup<HeroUpgradeStarLayer>("HeroUpgradeStarLayer"), nullptr);
    auto* again = dynamic_cast<HeroUpStarMainLayer*>(findPopup("HeroUpStarMainLayer", nullptr));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(text(again->buttonAt(0)->levelLabel()), "2");
}

TEST_F(HeroRaisingListsTest, TheStarPopupGreysWhatTheStepLacks) {
    struct Case {
        int16_t quality, stars;
        int32_t held;
        int32_t lobby;
        const char* count;  // "" no item line
        bool grey;
    };
    const Case cases[] = {
        {1, 1, 2, 9, "2/2", false},
        {1, 1, 1, 9, "1/2", true},  // one short
        {1, 2, 0, 9, "", false},    // no item
        {1, 3, 0, 1, "", true},     // the lobby allows 3 stars
    };
    // One hero serves all the cases: its record is rewritten before each opening, and each popup
    // is closed so that the next lookup finds the new one.
    hero(101, 1, 1);
    for (const Case& c : cases) {
        heroes->findHero(101)->quality = c.quality;
        heroes->findHero(101)->starLevel = c.stars;
        hold(5001, c.held);
        // Slot 1 is where SetUp() put the lobby. Level 1 allows 3 stars, so the step from 3 to 4
        // is greyed though it needs no item; level 9 keeps the limit out of the way.
        player->buildings()[1].level = static_cast<int16_t>(c.lobby);
        heroes->openUpgradeScreen(101);
        auto* step = popup<HeroUpgradeStarLayer>("HeroUpgradeStarLayer");
        ASSERT_NE(step, nullptr);
        const std::string name =
            std::to_string(c.stars) + " stars, lobby " + std::to_string(c.lobby);
        EXPECT_EQ(step->itemPad()->isVisible(), c.count[0] != '\0') << name;
        if (c.count[0] != '\0') {
            EXPECT_EQ(text(step->itemCountLabel()), c.count) << name;
            EXPECT_EQ(step->soulTip()->itemId(), 5001);
        }
        EXPECT_EQ(step->costButton()->getControl()->isGrayScale(), c.grey) << name;
        step->close();
    }
}

// The hero's best figure is the divisor of both bars, and here it is 0. The bars have to stand at
// 0 instead of the undefined 0 / 0.
TEST_F(HeroRaisingListsTest, AHeroWithoutFiguresHasEmptyBars) {
    hero(105, 1, 1);  // no unit row: every figure 0
    heroes->openUpgradeScreen(105);
    auto* step = popup<HeroUpgradeStarLayer>("HeroUpgradeStarLayer");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(text(step->damageLabel()), "0+0");
    for (const HeroCompareBars* bars : {&step->damageBars(), &step->hpBars()}) {
        EXPECT_FLOAT_EQ(bars->nowBar()->getPercentage(), 0.0f);
        EXPECT_FLOAT_EQ(bars->nextBar()->getPercentage(), 0.0f);
    }
}

TEST_F(HeroRaisingListsTest, AHeroAtTheTopIsToldSoAndGetsNoPopup) {
    hero(101, 4, 10, true);
    HeroUpStarMainLayer* list = openList();
    ASSERT_NE(list, nullptr);
    tap(list->buttonAt(0)->getControl());
    // The whole list is compared, so a second notice fails the test as a missing one does.
    EXPECT_EQ(notices->texts, std::vector<std::string>{"Raised all the way"});
    for (const char* className : {"HeroUpgradeStarLayer", "BeyondGodLayer", "PromoteLayer"})
        EXPECT_EQ(findPopup(className, nullptr), nullptr) << className;
    // A hero not held opens nothing and says nothing.
    notices->texts.clear();
    // Hero 102 was never added; with the notices emptied first, the check sees only what this call
    // says.
    heroes->openUpgradeScreen(102);
    EXPECT_TRUE(notices->texts.empty());
}

}  // namespace
