// The screens whose figures a player met without their kind (a price without its coin, a meat
// count without its meat, a duration without its caption, a prize without its picture), played
// in each language: every screen shows only texts the string table has, and a price of the hunt
// shows only with its button. The player's figures are the largest the server sends (a level,
// a storage, an item count), and the screens that show them (the village, the heroes' console on
// each card and page, the social panel's friends) are read with the legibility rules: each
// figure stays in its place, and the friends' rows stand in their list. With FIGURE_SHOTS set to a
// folder, the road is played at the design's full size and each screen drawn there for a person to
// compare.
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCProtocols.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/extension/CCScrollView.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/CombatScene.h"
#include "game/data/ItemManager.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/LanguageSetting.h"
#include "game/data/StoreData.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroItemPanel.h"
#include "game/heroes/HeroTip.h"
#include "game/social/SocialMainLayer.h"
#include "game/ui/ItemButton.h"
#include "game/ui/PopLayer.h"
#include "game/ui/SlideControl.h"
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
// The gold storage of the sample village (its lobby holds the meat).
constexpr int32_t kGoldStorageId = 4;
// The items of the heroes' steps and their souls: the books, the badges and the two souls.
constexpr int32_t kStepItems[] = {101, 102, 103, 201, 202, 203, 1101, 1201};

// The sample player at the largest figures the server sends: the level, a storage and the
// meat, and a bag of each step's item.
LoopbackPlayerFile largestFiguresPlayer() {
    LoopbackPlayerFile player = samplePlayer();
    player.level = std::numeric_limits<int16_t>::max();
    for (LoopbackPlayerFile::Building& building : player.buildings)
        if (building.id == kGoldStorageId || building.id == kLobbyId)
            building.held = std::numeric_limits<int32_t>::max();
    for (int32_t item : kStepItems)
        player.changeItem(item, std::numeric_limits<int32_t>::max() - player.itemCount(item));
    return player;
}

class SampleRoadFigures : public SampleRoad, public testing::WithParamInterface<int32_t> {
protected:
    SampleRoadFigures()
        : SampleRoad(largestFiguresPlayer(), drawnForAPerson() ? kFullWidth : kSurfaceWidth,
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

    // The heroes' console on each hero's card, on its step's item and on its page of items.
    void readTheHeroesItems(TouchInjector& touches) {
        ASSERT_TRUE(frames->stepUntil([] {
            return ItemManager::instance()->itemCount(kStepItems[0]) ==
                   std::numeric_limits<int32_t>::max();
        })) << "the bag came after the initial data";
        touches.tap(1, centreOf(controlCalling(hud(), hud(), "onClickedhero")));
        auto* console = awaitPopup<HeroConsoleLayer>(*frames, "HeroConsoleLayer");
        ASSERT_NE(console, nullptr);
        frames->step(kSettle);
        const std::vector<int32_t> heroes = consoleHeroes(console);
        ASSERT_FALSE(heroes.empty());
        for (int32_t hero : heroes) {
            console->showHero(hero, true);
            for (int page = 0; page < 2; ++page) {
                console->infoPageList()->scrollToItem(page, false);
                frames->step(kSettle);
                expectLegible("the heroes' console on hero " + std::to_string(hero) + ", page " +
                              std::to_string(page));
                if (page == 1) expectCountsOnTheirBacks(console->itemPanel());
            }
        }
        console->close();
        frames->step(kSettle);
    }

    // Each count of a shown bag slot under the node stands within its back, clear of the slots
    // beside.
    static void expectCountsOnTheirBacks(CCNode* node) {
        if (auto* slot = dynamic_cast<ItemButton*>(node); slot && nodeBoxes::shown(slot))
            EXPECT_TRUE(legibility::within(nodeBoxes::worldBox(slot->countLabel()),
                                           nodeBoxes::worldBox(slot->pad())))
                << "the count " << slot->countLabel()->getString() << " runs off its back";
        if (CCArray* children = node->getChildren())
            for (CCObject* child : *children) expectCountsOnTheirBacks(static_cast<CCNode*>(child));
    }

    // The social panel's friends, their count over the list.
    void readTheFriends(TouchInjector& touches) {
        SocialMainLayer* panel = openSocialPanel(*frames, touches, 1, 2);
        ASSERT_NE(panel, nullptr);
        touches.tap(1, centreOf(controlCalling(panel, panel, "onFriend")));
        frames->step(kSettle);
        expectLegible("the social panel's friends");
        // The list at its top shows its rows whole: its view has room for both.
        CCScrollView* list = panel->friendList();
        const CCRect view = CCRectApplyAffineTransform(
            CCRect(0, 0, list->getViewSize().width, list->getViewSize().height),
            list->nodeToWorldTransform());
        CCArray* rows = list->getContainer()->getChildren();
        ASSERT_NE(rows, nullptr);
        for (CCObject* row : *rows)
            EXPECT_TRUE(legibility::within(nodeBoxes::worldBox(static_cast<CCNode*>(row)), view))
                << "a friend's row stands outside the list";
        shoot("friends");
        touches.tap(1, centreOf(controlCalling(panel, panel, "onClose")));
        frames->step(kSettle);
    }
};

// The village, the heroes' console, the friends, the store's land card, the dice, the hub with its
// hunt page and the attack.
TEST_P(SampleRoadFigures, TheScreensOfTheFiguresShowEachWithItsKind) {
    playToTheVillage(false);
    shoot("village");
    expectLegible("the village");
    ASSERT_NE(hud(), nullptr);
    TouchInjector touches(glView);
    readTheHeroesItems(touches);
    readTheFriends(touches);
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
