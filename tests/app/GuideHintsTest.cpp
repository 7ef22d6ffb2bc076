/*
 * Presses the handlers of the two backfill guide popups over a live HUD and reads the outcome from
 * the guide, the HUD's counters and the popups then found. In the first two tests a popup is
 * opened on the HUD, its handler closes it, and what it started shows as a hint in the guide or as
 * the store under the root. The last test calls one callback of the guide's screens again after
 * each change to the hero console, since the answer depends on what the console shows at that
 * moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/extension/CCControl.h"
#include "game/data/HeroData.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/data/guideGeometry.h"
#include "game/guide/GuideLayerOne.h"
#include "game/guide/GuideLayerTwo.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroTip.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/openPopup.h"
#include "game/ui/openStore.h"
#include "game/village/ZeroLayer.h"
#include "tests/app/GuidedScreens.h"
#include "tests/game/data/GuideScripts.h"
#include "tests/game/village/HudTest.h"

namespace {

using Lines = std::vector<std::string>;

// The backfill guides of the pack over the HUD, with the guide waiting on "main" so that its
// hints may start.
class GuideHints : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        installGuidedScreens();
        using namespace guide_scripts;
        // "main" is the script that waits, while the two hint scripts are of the passing kind;
        // "main" is therefore still in the chain when a test looks at it after a hint has run.
        load(*guide, waiting("main") + passing("hero-hint") + passing("hero_lead"));
        guide->startScript("main", 1);
    }
    void TearDown() override {
        releaseGuidedScreens();
        HudTest::TearDown();
    }
    // Answers null when the popup is not of the class Layer, so callers assert on the result
    // before they press anything on it.
    template <class Layer, class Loader>
    Layer* openGuide(ZeroLayer* hud, const char* layout, const char* className) {
        return dynamic_cast<Layer*>(
            openPopup(layout, className, Loader::loader(), nullptr, hud, 1, 1, 1, 2, 0));
    }
};

TEST_F(GuideHints, EitherHeroButtonStartsTheHeroHintAndTheNextConsoleStartsTheLead) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    // The two ways to the same hint, kept as functions so that one loop holds both to the same
    // expectations. ASSERT_NE can stand in them because they return nothing; when it fails it
    // leaves only the function, not the test.
    const std::function<void()> presses[] = {
        [&] {
            auto* one = openGuide<GuideLayerOne, GuideLayerOneLoader>(
                hud, "layout/interface/backfill_clew02.ccbi", "GuideLayerOne");
            ASSERT_NE(one, nullptr);
            one->ok(nullptr, CCControlEventTouchUpInside);
        },
        [&] {
            auto* two = openGuide<GuideLayerTwo, GuideLayerTwoLoader>(
                hud, "layout/interface/backfill_clew01.ccbi", "GuideLayerTwo");
            ASSERT_NE(two, nullptr);
            two->okOne(nullptr, CCControlEventTouchUpInside);
        },
    };
    // The shown asides add up over both rounds, since the reset at the end of a round does not
    // empty that list: "hero-hint" is expected once after the first press and twice after the
    // second.
    int hints = 0;
    for (const auto& press : presses) {
        press();
        ++hints;
        EXPECT_EQ(findPopup("GuideLayerOne", hud), nullptr);
        EXPECT_EQ(findPopup("GuideLayerTwo", hud), nullptr);
        const Lines shown = guide_scripts::asidesShown(*guide);
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "hero-hint"), hints);
        // The press only arms the lead: it is pending with time left, and the click on the hero
        // button below uses it up and puts "hero_lead" behind "main".
        EXPECT_EQ(hud->heroLeadPending, 1);
        EXPECT_GT(hud->heroLeadMillis, 0);

        hud->onClickedhero(nullptr, CCControlEventTouchUpInside);
        EXPECT_EQ(hud->heroLeadPending, 0);
        EXPECT_EQ(guide_scripts::chainNames(*guide), (Lines{"main", "hero_lead"}));
        // Both the console and the chain have to go back to their start, because the second round
        // expects exactly "main" and "hero_lead" again, not a second "hero_lead" after the first.
        if (CCNode* console = findPopup("HeroConsoleLayer", root()))
            console->removeFromParentAndCleanup(true);
        guide->reset(true);
    }
}

TEST_F(GuideHints, TheStoreButtonOpensOrReusesTheStoreOnItsFirstPage) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    // The closed store comes first, then one already open. The open one is turned to page 1
    // beforehand, so finding page 0 afterwards shows that the press changed the page and did not
    // merely leave it.
    for (bool open : {false, true}) {
        StoreLayer* already = nullptr;
        if (open) {
            already = openStore(root());
            ASSERT_NE(already, nullptr);
            already->showPage(1);
        }
        auto* two = openGuide<GuideLayerTwo, GuideLayerTwoLoader>(
            hud, "layout/interface/backfill_clew01.ccbi", "GuideLayerTwo");
        ASSERT_NE(two, nullptr);
        two->okTwo(nullptr, CCControlEventTouchUpInside);
        auto* store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", root()));
        ASSERT_NE(store, nullptr) << open;
        if (open) EXPECT_EQ(store, already);
        EXPECT_EQ(store->currentPage(), 0) << open;
        EXPECT_EQ(findPopup("GuideLayerTwo", hud), nullptr);
        // Without this the second round would start with the first round's store still under the
        // root.
        store->removeFromParentAndCleanup(true);
    }
}

// The star pointers of "show_arrow": the console's cards of the heroes whose next star the
// meat pays, at the middle of the card's right edge; none for a hero with no next step.
TEST_F(GuideHints, StarPointersStandAtTheCardsOfTheHeroesTheMeatCanRaise) {
    useDesignArea();
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    // A reference to the callback, not a stored answer: each call below works out the points
    // afresh.
    const auto& points = InstructionSystem::instance()->screens().starUpgradePoints;
    ASSERT_TRUE(points);
    EXPECT_TRUE(points().empty()) << "no console open";
    HeroData::instance()->load();
    ItemData::instance()->load();
    // The bag a launch before left points at the rows the load replaced.
    ItemManager::instance()->refreshRows();
    heroes->addHeroWith(10, 1, 1, false);   // 100 meat
    heroes->addHeroWith(11, 1, 10, false);  // no next step
    heroes->addHeroWith(12, 1, 5, false);   // 1600 meat
    setVillage(3, 0, 0);                    // a lobby whose store holds the meat
    // 500 meat pays the 100 of hero 10 but not the 1600 of hero 12, and hero 11 has no step to pay
    // for, so one pointer at most is expected.
    resourceMgr->setMeat(500);
    hud->onClickedhero(nullptr, CCControlEventTouchUpInside);
    auto* console = dynamic_cast<HeroConsoleLayer*>(findPopup("HeroConsoleLayer", root()));
    ASSERT_NE(console, nullptr);
    ASSERT_NE(console->cardFor(10), nullptr);
    // Outside the visible width no pointer shows; moved inside, the card gets one.
    CCNode* card = console->cardFor(10);
    // The visible area need not begin at x = 0, so its right edge is the origin plus the width.
    const float visibleRight = director->getVisibleOrigin().x + director->getVisibleSize().width;
    const CCPoint edge = guide::nodeWorldPoint(card, CCPoint(1.0f, 0.5f));
    // Puts the middle of the card's right edge 10 beyond the visible edge; the later move of 30 to
    // the left brings it to 20 inside. The figures hold in world units as long as the card's
    // parents are not scaled.
    card->setPositionX(card->getPositionX() + (visibleRight + 10 - edge.x));
    EXPECT_TRUE(points().empty());
    card->setPositionX(card->getPositionX() - 30);
    const std::vector<CCPoint> shown = points();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].equals(guide::nodeWorldPoint(card, CCPoint(1.0f, 0.5f))));
    console->setVisible(false);
    EXPECT_TRUE(points().empty()) << "the console hidden";
    HeroData::instance()->clear();
    ItemData::instance()->clear();
}

}  // namespace
