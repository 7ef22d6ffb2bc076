/*
 * Drives the hero upgrade panels through the console that opens them, with one hero whose stars,
 * quality and bag decide which of the star, quality and promotion panels appears. Each test puts
 * its data in the managers first, opens the console, presses its function button and reads the
 * labels, colours and grey state of the popup. Later changes to the data reach an open panel
 * through refresh(), so the tests call it after each change. The last tests follow the step to a
 * loopback server, the closing on CloseHeroUpgradeEvent, and a panel whose hero id matches no
 * hero.
 */
#include "game/heroes/HeroUpLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/HeroEvents.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/heroes/HeroUpGodLayer.h"
#include "game/heroes/HeroUpQuanlityLayer.h"
#include "game/heroes/HeroUpStarLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SoulTip.h"
#include "tests/game/heroes/HeroConsoleTest.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace {

// Yields one bool for the whole colour, so a failed check prints no channels; the case loops
// append the row's name to tell which row it was.
bool sameColour(const ccColor3B& a, const ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
const ccColor3B kHeroUpLayerWhiteText = {255, 255, 255};
const ccColor3B kHeroUpLayerRedText = {255, 0, 0};
const ccColor3B kGreenText = {65, 214, 50};
const ccColor3B kBlueText = {36, 168, 223};

// Reads the first four bytes as a little-endian number: 01 02 00 00 gives 1 + 2 * 256 = 513. The
// message must have at least four bytes. Each byte is widened to unsigned before its shift, so a
// top byte of 0x80 or more never lands in the sign bit of an int.
uint32_t messageId(const Bytes& message) {
    return static_cast<uint32_t>(message[0]) | static_cast<uint32_t>(message[1]) << 8 |
           static_cast<uint32_t>(message[2]) << 16 | static_cast<uint32_t>(message[3]) << 24;
}

// Both overloads copy into a std::string, so EXPECT_EQ compares the characters; on the raw
// pointers from getString() it would compare addresses.
std::string heroUpLayerText(CCLabelTTF* label) {
    return label->getString();
}
std::string heroUpLayerText(CCLabelBMFont* label) {
    return label->getString();
}
// The grey state belongs to the control inside the cover button, so it is read there and not from
// the panel.
bool grey(HeroUpLayer* panel) {
    return panel->costButton()->getControl()->isGrayScale();
}

// The centres of the console's function button, moved where a finger reaches it, and of the
// panel's own.
const CCPoint kConsoleFunc(15, 15);
const CCPoint kPanelFunc(80, 10);

// Hero 101 is the one subject of these tests. setHero() uses the result of findHero(101)
// unchecked, so a test must add the hero before calling it.
class HeroUpLayerTest : public HeroConsoleTest {
protected:
    // The base set-up runs first and the lobby is laid over its state. The star limits in the
    // cases rest on level 4: with it a quality 2 hero stops at 5 stars.
    void SetUp() override {
        HeroConsoleTest::SetUp();
        s_building_info lobby;
        lobby.kind = PlayerState::kLobby;
        lobby.level = 4;
        player->buildings()[1] = lobby;
    }

    // Writes the fields directly, past the upgrade rules, so a case can put the hero in any state.
    // An open panel needs refresh() afterwards, and the console showHero(). The buff is kept in
    // the skill field, where -1 stands for none.
    void setHero(int16_t stars, int16_t quality, int32_t elite, int32_t buff = -1) {
        tagHero* hero = heroes->findHero(101);
        hero->starLevel = stars;
        hero->quality = quality;
        hero->elite = elite;
        hero->skill = buff;
    }
    // Makes the count exact rather than adding to it: with 2 held, hold(id, 1) removes both and
    // adds one. A count of 0 leaves the item out of the bag.
    void hold(int32_t itemId, int32_t count) {
        if (const int32_t held = items->itemCount(itemId)) items->removeItem(itemId, held);
        if (count > 0) items->addItem(itemId, count);
    }
    // The console with hero 101 shown and its function button where a finger reaches it.
    HeroConsoleLayer* console() {
        // Null means the console did not open, so callers assert on the result before they tap.
        HeroConsoleLayer* layer = openConsole();
        if (layer == nullptr) return nullptr;
        layer->showHero(101, true);
        // With the cover button at the origin, its 10 by 10 control centred on (15, 15) spans 10
        // to 20 on both axes, which puts kConsoleFunc in its middle. The frame stepped afterwards
        // runs before any tap.
        layer->costButton()->setPosition(CCPoint());
        layer->costButton()->getControl()->setPreferredSize(CCSize(10, 10));
        layer->costButton()->getControl()->setPosition(CCPoint(15, 15));
        frames->step();
        return layer;
    }
    // A frame runs after the touch, so the test looks for the popup only once the tap has had its
    // turn.
    void tap(const CCPoint& at) {
        touches->tap(1, at);
        frames->step();
    }
};

TEST_F(HeroUpLayerTest, TheFunctionButtonOpensTheStarPanelWithNowAndNext) {
    heroes->addHeroWith(101, 1, 1, false);
    hold(5001, 2);
    stock->setMeat(100);
    ASSERT_NE(console(), nullptr);
    // A real touch is used here, so the button's hit area and the touch dispatch are tested along
    // with the handler.
    tap(kConsoleFunc);
    auto* panel = popup<HeroUpStarLayer>("HeroUpStarLayer");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->heroId(), 101);
    EXPECT_EQ(heroUpLayerText(panel->titleLabel()), "Ranger");
    EXPECT_FALSE(panel->soulTip()->infoControl()->isVisible()) << "a picture only";
    // Unit 501 at star level 1 and 2: 122 damage a 0.99 s hit, 1000 and 1300 hit points.
    EXPECT_EQ(heroUpLayerText(panel->starLabel()), "1");
    EXPECT_EQ(heroUpLayerText(panel->nextStarLabel()), "2");
    // Damage per second as a whole number: 122 / 0.99 = 123.2, shown as 123.
    EXPECT_EQ(heroUpLayerText(panel->attackLabel()), "123");
    EXPECT_EQ(heroUpLayerText(panel->nextAttackLabel()), "159");
    EXPECT_EQ(heroUpLayerText(panel->hitPointsLabel()), "1000");
    EXPECT_EQ(heroUpLayerText(panel->nextHitPointsLabel()), "1300");
}

TEST_F(HeroUpLayerTest, TheStarPanelShowsItemMeatAndGreyByTheStep) {
    heroes->addHeroWith(101, 1, 1, false);
    hold(5001, 2);
    stock->setMeat(100);
    ASSERT_NE(console(), nullptr);
    tap(kConsoleFunc);
    auto* panel = popup<HeroUpStarLayer>("HeroUpStarLayer");
    ASSERT_NE(panel, nullptr);
    // The first four fields are set up before refresh(), the others are what the panel must then
    // show.
    struct Case {
        int16_t stars, quality;
        int32_t held, meat;
        const char* count;  // "" the item line hidden
        bool countRed;
        const char* cost;
        bool costRed, grey;
    };
    const Case cases[] = {
        {1, 1, 2, 100, "2/2", false, "100", false, false},  // held = needed, meat = cost
        {1, 1, 1, 99, "1/2", true, "100", true, true},      // one short of each
        {2, 1, 0, 500, "", false, "150", false, false},     // item -1: nothing greyed
        {3, 1, 0, 500, "", false, "170", false, false},     // count 0: nothing greyed
        {4, 1, 0, 500, "", false, "0", false, true},        // the quality's star cap
        {5, 2, 0, 500, "", false, "0", false, true},        // the lobby allows stars up to 5
    };
    // One panel serves all the rows, so refresh() must also undo what an earlier row left. Row two
    // turns the meat cost red and row three must turn it white again.
    for (const Case& c : cases) {
        setHero(c.stars, c.quality, 0);
        hold(5001, c.held);
        stock->setMeat(c.meat);
        panel->refresh();
        const std::string name = std::to_string(c.stars) + " stars";
        EXPECT_EQ(panel->itemPad()->isVisible(), c.count[0] != '\0') << name;
        if (c.count[0] != '\0') {
            EXPECT_EQ(heroUpLayerText(panel->itemCountLabel()), c.count) << name;
            EXPECT_TRUE(sameColour(panel->itemCountLabel()->getColor(),
                                   c.countRed ? kHeroUpLayerRedText : kHeroUpLayerWhiteText))
                << name;
            // The picture must follow the item line; it is checked only where that line is
            // visible.
            EXPECT_EQ(panel->soulTip()->itemId(), 5001) << name;
        }
        // At both star limits the cost reads "0" in white although the step is closed, so grey is
        // the only sign of it in these checks.
        EXPECT_EQ(heroUpLayerText(panel->costLabel()), c.cost) << name;
        EXPECT_TRUE(sameColour(panel->costLabel()->getColor(),
                               c.costRed ? kHeroUpLayerRedText : kHeroUpLayerWhiteText))
            << name;
        EXPECT_EQ(grey(panel), c.grey) << name;
    }
    // Grey is a look only: the tap still asks, and the hero manager says what is missing.
    notices->texts.clear();
    // The hero is still as the last row left it, at 5 stars under the lobby's limit. The step is
    // therefore refused with exactly one notice, and the star level stays 5.
    panel->onFunc(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(notices->texts.size(), 1u);
    EXPECT_EQ(heroes->findHero(101)->starLevel, 5);
}

TEST_F(HeroUpLayerTest, TheQualityPanelComparesQualitiesInTheirColours) {
    // Four stars is the cap of quality 1, and in that state the console's function button leads to
    // the quality panel instead of the star panel.
    heroes->addHeroWith(101, 1, 4, false);
    heroes->findHero(101)->yellowDamage = 5;
    hold(5101, 1);
    HeroConsoleLayer* layer = console();
    ASSERT_NE(layer, nullptr);
    // The handler is called directly, so this test does not depend on where the button lies.
    layer->onFunc(nullptr, CCControlEventTouchUpInside);
    auto* panel = popup<HeroUpQuanlityLayer>("HeroUpQuanlityLayer");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(heroUpLayerText(panel->qualityLabel()), "Green");
    EXPECT_EQ(heroUpLayerText(panel->nextQualityLabel()), "Blue");
    EXPECT_EQ(heroUpLayerText(panel->skillLabel()), "Volley Lv.1");
    EXPECT_EQ(heroUpLayerText(panel->skillNextLabel()), "Volley Lv.2");
    EXPECT_EQ(heroUpLayerText(panel->buffNextLabel()), "A buff at random");
    // Star level 4 of units 501 (now) and 502 (quality 2, not elite).
    EXPECT_EQ(heroUpLayerText(panel->hitPointsLabel()), "2197");
    // The star test shows 1000 and 1300 hit points, a factor of 1.3 a star, and 1000 * 1.3 * 1.3 *
    // 1.3 = 2197 at star 4. The next quality keeps the star level and shows twice that, 4394.
    EXPECT_EQ(heroUpLayerText(panel->nextHitPointsLabel()), "4394");
    EXPECT_EQ(heroUpLayerText(panel->itemCountLabel()), "1/1");
    EXPECT_EQ(heroUpLayerText(panel->costLabel()), "200");
    EXPECT_FALSE(grey(panel));
    // The present values take the colour of quality 1 and the next ones that of quality 2,
    // matching the names Green and Blue above.
    for (CCLabelTTF* now : {panel->qualityLabel(), panel->skillLabel(), panel->buffLabel()})
        EXPECT_TRUE(sameColour(now->getColor(), kGreenText));
    for (CCLabelTTF* next :
         {panel->nextQualityLabel(), panel->skillNextLabel(), panel->buffNextLabel()})
        EXPECT_TRUE(sameColour(next->getColor(), kBlueText));

    struct Case {
        int16_t stars, quality;
        int32_t buff;
        const char* buffText;
        bool buffLabels;
    };
    const Case cases[] = {
        {4, 1, -1, "None", true},      {4, 1, 7, "Aura Lv.2", true},
        {4, 1, 99, "None", true},  // a buff the table lacks is none
        {6, 2, 8, "Ward Lv.1", false}, {8, 3, -1, "None", false},
    };
    for (const Case& c : cases) {
        setHero(c.stars, c.quality, 0, c.buff);
        panel->refresh();
        const std::string name = "quality " + std::to_string(c.quality);
        // The text is checked even where it can't be seen: at quality 2 the label holds "Ward
        // Lv.1" while all four buff labels are hidden. Filling and hiding are separate, so a
        // hidden label is no proof of an empty one.
        EXPECT_EQ(heroUpLayerText(panel->buffLabel()), c.buffText) << name;
        for (CCLabelTTF* label : {panel->buffLabel(), panel->buffNextLabel(),
                                  panel->buffLeftLabel(), panel->buffRightLabel()})
            EXPECT_EQ(label->isVisible(), c.buffLabels) << name;
    }
    // Without the step's item the beyond-god check fails: grey, and the line red.
    setHero(4, 1, 0);
    // The last row left the hero at quality 3. Back at quality 1 the step wants item 5101 again,
    // so taking it away is what turns the button grey.
    hold(5101, 0);
    panel->refresh();
    EXPECT_TRUE(grey(panel));
    EXPECT_TRUE(sameColour(panel->itemCountLabel()->getColor(), kHeroUpLayerRedText));
}

TEST_F(HeroUpLayerTest, ThePromotionPanelComparesWithoutAndWithElite) {
    // Four stars at quality 2 lead to the promotion panel, where the same stars at quality 1 lead
    // to the quality panel.
    heroes->addHeroWith(101, 2, 4, false);
    hold(5201, 1);
    HeroConsoleLayer* layer = console();
    ASSERT_NE(layer, nullptr);
    layer->onFunc(nullptr, CCControlEventTouchUpInside);
    auto* panel = popup<HeroUpGodLayer>("HeroUpGodLayer");
    ASSERT_NE(panel, nullptr);
    // Units 502 and 503 at star level 4; their mana fills in 5 and 3 hits.
    EXPECT_EQ(heroUpLayerText(panel->hitPointsLabel()), "4394");
    EXPECT_EQ(heroUpLayerText(panel->nextHitPointsLabel()), "5492");
    EXPECT_EQ(heroUpLayerText(panel->frequencyLabel()), "Every 5 hits");
    EXPECT_EQ(heroUpLayerText(panel->nextFrequencyLabel()), "Every 3 hits");
    // The item of the step from quality 2 (step 1).
    EXPECT_EQ(heroUpLayerText(panel->itemCountLabel()), "1/1");
    EXPECT_EQ(panel->soulTip()->itemId(), 5201);
    EXPECT_EQ(heroUpLayerText(panel->costLabel()), "300");
    EXPECT_FALSE(grey(panel));
    hold(5201, 0);
    panel->refresh();
    EXPECT_TRUE(grey(panel));

    // A frequency heroUpLayerText with another directive is shown as it stands, never used as a
    // format.
    resources.write("config/string/console.xml",
                    "<strings><string name='skill_frequency' value='Every %s %d hits'/>"
                    "</strings>");
    // The table is emptied and loaded again so that the next refresh() finds the rewritten text.
    StringTable::shared().clear();
    ASSERT_TRUE(StringTable::shared().load());
    panel->refresh();
    // Given only the hit count, a printf-style call would read that integer as the string pointer
    // for %s. The raw text shows that no formatting took place.
    EXPECT_EQ(heroUpLayerText(panel->frequencyLabel()), "Every %s %d hits");
}

TEST_F(HeroUpLayerTest, TheFunctionButtonSendsTheStepAndThePanelWaitsForTheEffect) {
    LoopbackGameServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    connectGameSession(server.port());
    // The session must be connected before the tap, or the step would have no server to reach.
    ASSERT_TRUE(server.waitForClient(5000));
    heroes->addHeroWith(101, 1, 1, false);
    hold(5001, 4);
    stock->setMeat(1000);
    ASSERT_NE(console(), nullptr);
    tap(kConsoleFunc);
    auto* panel = popup<HeroUpStarLayer>("HeroUpStarLayer");
    ASSERT_NE(panel, nullptr);
    frames->step(20);
    tap(kPanelFunc);
    ASSERT_TRUE(server.waitForRequests(1, 5000));
    EXPECT_EQ(messageId(server.requests().back()), hashName("NET_SIC_hero_upstar"));
    // The hero already has its second star while the panel is still open, so it is the event that
    // closes the panel and not the change of the hero.
    EXPECT_EQ(heroes->findHero(101)->starLevel, 2);
    EXPECT_EQ(popup<HeroUpStarLayer>("HeroUpStarLayer"), panel) << "open until the effect ends";

    // No frame is stepped between the post and the check, so the panel must close within post()
    // itself.
    GameEventBus::instance()->post(CloseHeroUpgradeEvent());
    EXPECT_EQ(popup<HeroUpStarLayer>("HeroUpStarLayer"), nullptr);
    tap(kConsoleFunc);
    auto* again = popup<HeroUpStarLayer>("HeroUpStarLayer");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(heroUpLayerText(again->starLabel()), "2") << "a new panel for the hero as it is now";
    // The session is a singleton that outlives the test, so it is closed before the local server
    // is destroyed.
    SimpleNetSession::instance()->close();
}

TEST_F(HeroUpLayerTest, EveryKindClosesOnTheEffectsEnd) {
    heroes->addHeroWith(101, 1, 1, false);
    HeroConsoleLayer* layer = console();
    ASSERT_NE(layer, nullptr);
    for (const char* className : {"HeroUpStarLayer", "HeroUpQuanlityLayer", "HeroUpGodLayer"}) {
        // The items of all three steps are topped up on each pass, so whichever panel is due has
        // its item in the bag.
        hold(5001, 2);
        hold(5101, 1);
        hold(5201, 1);
        heroes->findHero(101)->yellowDamage = 5;
        const std::string name = className;
        // Stars and quality pick the panel: 1 and 1 the star panel, 4 and 1 the quality panel, 4
        // and 2 the promotion panel. showHero() then hands the changed hero to the console before
        // its button is pressed.
        setHero(name == "HeroUpStarLayer" ? 1 : 4, name == "HeroUpGodLayer" ? 2 : 1, 0);
        layer->showHero(101, true);
        layer->onFunc(nullptr, CCControlEventTouchUpInside);
        // The lookup goes by class name and the result is used as the common base, so one loop
        // serves all three kinds.
        ASSERT_NE(popup<HeroUpLayer>(className), nullptr) << name;
        GameEventBus::instance()->post(CloseHeroUpgradeEvent());
        EXPECT_EQ(popup<HeroUpLayer>(className), nullptr) << name;
    }
}

TEST_F(HeroUpLayerTest, APanelWithoutAHeroClosesAndAsksForNothing) {
    heroes->addHeroWith(101, 1, 1, false);
    hold(5001, 2);
    stock->setMeat(100);
    ASSERT_NE(console(), nullptr);
    tap(kConsoleFunc);
    auto* panel = popup<HeroUpStarLayer>("HeroUpStarLayer");
    ASSERT_NE(panel, nullptr);
    // Closing takes the panel from its parent, which could free it. The extra reference keeps
    // getParent() valid until the release at the end; only EXPECT checks stand between, as a
    // failed ASSERT would return early and skip that release.
    panel->retain();
    // No hero has the id -1, so onFunc() must leave stars and meat as they were, and the next
    // refresh() must take the panel off the screen.
    panel->setHeroId(-1);
    panel->onFunc(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(heroes->findHero(101)->starLevel, 1);
    EXPECT_EQ(stock->meat(), 100);
    panel->refresh();
    EXPECT_EQ(panel->getParent(), nullptr);
    panel->release();
}

}  // namespace
