/*
 * Presses the buttons of the two backfill guide popups over the HUD and checks what follows: a
 * hero hint and its lead, or the store on its first page. Each test opens the HUD, opens a popup
 * on it and calls the popup's handler directly in place of a touch. The scripts loaded in SetUp
 * keep "main" waiting, and the hint and the lead are then read back from the guide's record of
 * asides and its chain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/extension/CCControl.h"
#include "game/guide/GuideLayerOne.h"
#include "game/guide/GuideLayerTwo.h"
#include "game/guidescreens/installGuideActions.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/openPopup.h"
#include "game/ui/openStore.h"
#include "game/world/village/ZeroLayer.h"
#include "tests/game/data/GuideScripts.h"
#include "tests/game/world/village/HudTest.h"

namespace {

using Lines = std::vector<std::string>;

// The backfill guides of the pack over the HUD, with the guide waiting on "main" so that its
// hints may start.
class GuideHints : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        installGuideActions();
        using namespace guide_scripts;
        load(*guide, waiting("main") + passing("hero-hint") + passing("hero_lead"));
        guide->startScript("main", 1);
    }
    // The cast gives null when the popup did not open or is of another class, so callers check the
    // result before pressing.
    template <class Layer, class Loader>
    Layer* openGuide(ZeroLayer* hud, const char* layout, const char* className) {
        return dynamic_cast<Layer*>(
            openPopup(layout, className, Loader::loader(), nullptr, hud, 1, 1, 1, 2, 0));
    }
};

TEST_F(GuideHints, EitherHeroButtonStartsTheHeroHintAndTheNextConsoleStartsTheLead) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    // A failed ASSERT inside a lambda leaves only that lambda; the checks in the loop below still
    // run.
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
    // The asides shown are expected to add up over both rounds, 1 and then 2, so the record of
    // them has to outlive the guide's reset at the end of a round.
    int hints = 0;
    for (const auto& press : presses) {
        press();
        ++hints;
        EXPECT_EQ(findPopup("GuideLayerOne", hud), nullptr);
        EXPECT_EQ(findPopup("GuideLayerTwo", hud), nullptr);
        const Lines shown = guide_scripts::asidesShown(*guide);
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "hero-hint"), hints);
        // The press only arms the lead; the click on the hero button below uses it up, and
        // "hero_lead" then joins the chain behind "main".
        EXPECT_EQ(hud->heroLeadPending, 1);
        EXPECT_GT(hud->heroLeadMillis, 0);

        hud->onClickedhero(nullptr, CCControlEventTouchUpInside);
        EXPECT_EQ(hud->heroLeadPending, 0);
        EXPECT_EQ(guide_scripts::chainNames(*guide), (Lines{"main", "hero_lead"}));
        if (CCNode* console = findPopup("HeroConsoleLayer", root()))
            console->removeFromParentAndCleanup(true);
        // The next round expects the same two names in the chain, so the lead of this one must be
        // gone by then.
        guide->reset(true);
    }
}

TEST_F(GuideHints, TheStoreButtonOpensOrReusesTheStoreOnItsFirstPage) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    // The first round starts with no store, the second with one already open.
    for (bool open : {false, true}) {
        StoreLayer* already = nullptr;
        if (open) {
            already = openStore(root());
            ASSERT_NE(already, nullptr);
            // Moved off the first page, so that page 0 below can only come from the press.
            already->showPage(1);
        }
        auto* two = openGuide<GuideLayerTwo, GuideLayerTwoLoader>(
            hud, "layout/interface/backfill_clew01.ccbi", "GuideLayerTwo");
        ASSERT_NE(two, nullptr);
        two->okTwo(nullptr, CCControlEventTouchUpInside);
        auto* store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", root()));
        ASSERT_NE(store, nullptr) << open;
        // The same pointer means that the open store was reused and no second one was laid over
        // it.
        if (open) EXPECT_EQ(store, already);
        EXPECT_EQ(store->currentPage(), 0) << open;
        EXPECT_EQ(findPopup("GuideLayerTwo", hud), nullptr);
        // Without this the store of the first round would still be there when the second opens its
        // own.
        store->removeFromParentAndCleanup(true);
    }
}

}  // namespace
