// The screens whose figures a player met without their kind (a price without its coin, a meat
// count without its meat, a duration without its caption), played at the design's full size in
// each language: every screen shows only texts the string table has. With FIGURE_SHOTS set to
// a folder, each screen is drawn there for a person to compare.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCUserDefault.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/CombatScene.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/LanguageSetting.h"
#include "game/data/StoreData.h"
#include "game/ui/PopLayer.h"
#include "game/ui/StoreLayer.h"
#include "game/village/ZeroLayer.h"
#include "tests/app/SampleRoad.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/TouchInjector.h"

namespace figures_road {

using namespace sample_road;
using controlFinder::centreOf;
using controlFinder::controlCalling;

// The design's size: the figures are read as a player on a 1024 x 768 window sees them.
constexpr int kFullWidth = 1024;
constexpr int kFullHeight = 768;
// Frames for a popup to pop in or a door to open.
constexpr int kSettle = 30;
// The frozen throne of the sample village, whose menu opens the dice.
constexpr int32_t kThroneId = 34;
// The land goods of the store whose card shows the days it lasts.
constexpr int32_t kDryLand = 80001;

class SampleRoadFigures : public SampleRoad, public testing::WithParamInterface<int32_t> {
protected:
    SampleRoadFigures() : SampleRoad(samplePlayer(), kFullWidth, kFullHeight) {}

    void SetUp() override {
        SampleRoad::SetUp();
        CCUserDefault::sharedUserDefault()->setIntegerForKey(LanguageSetting::kLanguageIdKey,
                                                             GetParam());
    }
    void TearDown() override {
        SampleRoad::TearDown();
        setLanguageDirectory(std::nullopt);
    }

    // The screen shows no text the string table lacks; drawn to FIGURE_SHOTS when set.
    void shoot(const std::string& screen) {
        std::vector<std::string> missing;
        collectMissingTexts(director->getRunningScene(), missing);
        EXPECT_EQ(missing, std::vector<std::string>()) << screen;
        if (const char* folder = std::getenv("FIGURE_SHOTS"))
            readFrame().writePng(std::string(folder) + "/" + screen +
                                 (GetParam() == 2 ? "-en" : "-zh") + ".png");
    }
    ZeroLayer* hud() { return dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot())); }
};

TEST_P(SampleRoadFigures, TheVillageTheStoreAndTheDice) {
    playToTheVillage(false);
    shoot("village");
    ASSERT_NE(hud(), nullptr);
    TouchInjector touches(glView);
    touches.tap(1, centreOf(controlCalling(hud(), hud(), "mOnClickedStore")));
    auto* store = awaitPopup<StoreLayer>(*frames, "StoreLayer");
    ASSERT_NE(store, nullptr);
    frames->step(kSettle);
    for (int category = 1; category < StoreData::kClassCount && !store->cardOf(kDryLand);
         ++category)
        store->switchPage(2, category);
    ASSERT_NE(store->cardOf(kDryLand), nullptr) << "no page shows the dry land";
    frames->step();
    shoot("store-land");
    store->close();
    frames->step(kSettle);

    auto* dice = openFromBuildingMenu<PopLayer>(*frames, touches, kThroneId,
                                                BuildingMenuLayer::kDiceLottery, "NewGambleLayer");
    ASSERT_NE(dice, nullptr);
    frames->step(kSettle);
    shoot("dice");
}

TEST_P(SampleRoadFigures, TheHuntPageAndTheAttack) {
    playToTheVillage(false);
    ASSERT_NE(hud(), nullptr);
    TouchInjector touches(glView);
    touches.tap(1, centreOf(controlCalling(hud(), hud(), "mOnClickedBattle")));
    auto* hub = awaitPopup<BattleSearchLayer>(*frames, "BattleSearchLayer");
    ASSERT_NE(hub, nullptr);
    frames->step(kSettle);
    shoot("hub");
    touches.tap(1, centreOf(controlCalling(hub, hub, "onClickedOpen")));
    frames->step(kSettle);
    shoot("hunt");
    touches.tap(1, centreOf(controlCalling(hub, hub, "onClickedOpen")));
    frames->step(kSettle);
    touches.tap(1, centreOf(controlCalling(hub, hub, "onClickedSearch")));
    enterSeeded<CombatScene>();
    shoot("attack");
}

INSTANTIATE_TEST_SUITE_P(, SampleRoadFigures, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             return std::string(info.param == 2 ? "en" : "zh");
                         });

}  // namespace figures_road
