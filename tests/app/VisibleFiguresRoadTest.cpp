// The screens whose figures a player met without their kind (a price without its coin, a meat
// count without its meat, a duration without its caption, a prize without its picture), played
// in each language: every screen shows only texts the string table has, and a price of the hunt
// shows only with its button. With FIGURE_SHOTS set to a folder, the road is played at the
// design's full size and each screen drawn there for a person to compare.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCProtocols.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCControlButton.h"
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
#include "tests/support/NodeBoxes.h"
#include "tests/support/TouchInjector.h"

namespace figures_road {

using namespace sample_road;
using controlFinder::centreOf;
using controlFinder::controlCalling;

// The surface: the design's full size when the screens are drawn for a person (as a 1024 x 768
// window shows them), else the road's quarter of it, which runs faster.
constexpr int kFullWidth = 1024;
constexpr int kFullHeight = 768;
inline bool drawnForAPerson() {
    return std::getenv("FIGURE_SHOTS") != nullptr;
}
// Frames for a popup to pop in or a door to open.
constexpr int kSettle = 30;
// The frozen throne of the sample village, whose menu opens the dice.
constexpr int32_t kThroneId = 34;
// The land goods of the store whose card shows the days it lasts.
constexpr int32_t kDryLand = 80001;

class SampleRoadFigures : public SampleRoad, public testing::WithParamInterface<int32_t> {
protected:
    SampleRoadFigures()
        : SampleRoad(samplePlayer(), drawnForAPerson() ? kFullWidth : kSurfaceWidth,
                     drawnForAPerson() ? kFullHeight : kSurfaceHeight) {}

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
    // The labels under a button, not the title it draws itself.
    static void collectLabels(CCControlButton* button, CCNode* node,
                              std::vector<CCLabelProtocol*>& found) {
        if (CCArray* children = node->getChildren())
            for (CCObject* child : *children) {
                auto* childNode = static_cast<CCNode*>(child);
                if (childNode == button->getTitleLabel()) continue;
                if (auto* label = dynamic_cast<CCLabelProtocol*>(childNode)) found.push_back(label);
                collectLabels(button, childNode, found);
            }
    }
    ZeroLayer* hud() { return dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot())); }
};

// The village, the store's land card, the dice, the hub with its hunt page and the attack.
TEST_P(SampleRoadFigures, TheScreensOfTheFiguresShowEachWithItsKind) {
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
    dice->close();
    frames->step(kSettle);

    touches.tap(1, centreOf(controlCalling(hud(), hud(), "mOnClickedBattle")));
    auto* hub = awaitPopup<BattleSearchLayer>(*frames, "BattleSearchLayer");
    ASSERT_NE(hub, nullptr);
    frames->step(kSettle);
    shoot("hub");
    CCControl* door = controlCalling(hub, hub, "onClickedOpen");
    ASSERT_NE(door, nullptr);
    touches.tap(1, centreOf(door));
    frames->step(kSettle);
    shoot("hunt");
    // The hunt, closed and not paid for, offers the opening alone: each price shows exactly
    // while its button does, so the hidden refresh leaves no bare price behind.
    for (const char* handler : {"onClickedRoshanRefresh", "onClickedRoshanOpen"}) {
        auto* button = dynamic_cast<CCControlButton*>(controlCalling(hub, hub, handler));
        ASSERT_NE(button, nullptr) << handler;
        std::vector<CCLabelProtocol*> prices;
        collectLabels(button, button, prices);
        EXPECT_EQ(prices.size(), 1u) << handler;
        for (CCLabelProtocol* price : prices)
            EXPECT_EQ(nodeBoxes::shown(dynamic_cast<CCNode*>(price)), nodeBoxes::shown(button))
                << handler << ": " << price->getString();
    }
    EXPECT_FALSE(nodeBoxes::shown(controlCalling(hub, hub, "onClickedRoshanRefresh")));
    touches.tap(1, centreOf(door));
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
