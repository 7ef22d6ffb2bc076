// Every screen of the road read as a player reads it, in Chinese and in English: the village
// with its HUD and the names on its map, each screen the HUD's buttons open, the social panel's
// pages, each building's menu and the screens of its entries, the battle hub, the attack and the
// fight. At each, the running scene is measured with the legibility rules (LiveLegibility.h),
// popups and the rows the screens build included, and its labels' colours are read on the scene
// drawn at the design's size (TextContrast.h); each fault is named by the screen, the language and
// the node.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCControl.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/BattleZeroLayer.h"
#include "game/battle/CombatScene.h"
#include "game/battle/CombatView.h"
#include "game/battle/battleSearchPrice.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/LanguageSetting.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StringTable.h"
#include "game/sim/cc_game.h"
#include "game/ui/CenterNoticeLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/PopLayer.h"
#include "game/ui/openPopup.h"
#include "game/village/BuildingMenuLayer.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/village/ZeroLayer.h"
#include "game/world/SceneView.h"
#include "tests/app/MapNames.h"
#include "tests/app/SampleRoadLegibility.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/TouchInjector.h"

namespace legible_road {

using controlFinder::centreOf;
using controlFinder::controlCalling;

// The gold the attack is entered with beyond the search's price: less than the next opponent's
// price and than any soldier sent for gold.
constexpr int32_t kGoldLeftToTheAttack = 100;

// One launch walks the road: the village and each screen its HUD's buttons open, the social
// panel on each of its pages; each building's menu, and each screen an entry of it opens; then,
// as the walk that leaves the village, the battle hub with each of its pages open, the attack
// while it prepares, and the fight once a hero is on the field, its button greyed. Each walk
// closes what it opened, so the next starts on the plain village.
TEST_P(SampleRoadLegibility, TheVillageItsHudsScreensTheBuildingsMenusTheBattleHubAndTheFight) {
    playToTheVillage(false);
    expectLegible("the village");
    ASSERT_NE(hud(), nullptr);
    auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
    ASSERT_NE(scene, nullptr);
    GameView* village = scene->getView();
    expectNamesOnTheMapClear("the village's map", village->sceneView()->mapLayer());
    TouchInjector touches(glView);

    // The HUD's screens, each opened and closed again, and the social panel on each page.
    struct Step {
        const char* screen;
        const char* button;  // the HUD's handler
    };
    const Step steps[] = {
        {"the profile", "onClickedInfo"},
        {"the workers' store", "mOnClickedWorkShop"},
        {"the shields' store", "mOnClickedDefense"},
        {"the diamonds' store", "mOnClickedDiamond"},
        {"the store", "mOnClickedStore"},
        {"the heroes' console", "onClickedhero"},
        {"the achievements", "OnClickedAchievement"},
        {"the settings", "onClickedGameSetting"},
        {"the battle records", "mOnClickedMail"},
        {"the login award", "onClickedPrize"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.screen);
        CCControl* button = controlCalling(hud(), hud(), step.button);
        ASSERT_NE(button, nullptr) << "no button calls " << step.button;
        if (!nodeBoxes::shown(button)) continue;
        PopLayer* popup = openByTap(touches, centreOf(button));
        if (!popup) continue;
        expectLegible(step.screen);
        popup->close();
        frames->step(kSettleFrames);
    }

    PopLayer* social =
        openByTap(touches, centreOf(controlCalling(hud(), hud(), "onClickedSocial")));
    ASSERT_NE(social, nullptr);
    for (const char* tab : {"onFriend", "onChat", "onClock", "onInfo", "onSetting"}) {
        CCControl* button = controlCalling(social, social, tab);
        ASSERT_NE(button, nullptr) << "no tab calls " << tab;
        touches.tap(1, centreOf(button));
        frames->step(kSettleFrames);
        expectLegible(std::string("the social panel's page ") + tab);
    }
    social->close();
    frames->step(kSettleFrames);

    // Each building's menu, and each screen an entry of it opens.
    using Menu = BuildingMenuLayer;
    struct Entry {
        int32_t building;
        std::optional<Menu::Button> button;  // none: the menu itself
        const char* screen;
    };
    const Entry entries[] = {
        {kLobbyId, std::nullopt, "the lobby's menu"},
        {kLobbyId, Menu::kInfo, "the lobby's pages"},
        {kLobbyId, Menu::kFinishNow, "finish now"},
        {2, Menu::kInfo, "the workshop's information"},
        {3, std::nullopt, "the gold mine's menu"},
        {3, Menu::kInfo, "the gold mine's information"},
        {3, Menu::kUpgrade, "the gold mine's upgrade"},
        {4, Menu::kInfo, "the gold storage's information"},
        {4, Menu::kUpgrade, "the gold storage's upgrade"},
        {5, Menu::kInfo, "the logging camp's information"},
        {6, Menu::kInfo, "the wood storage's information"},
        {7, Menu::kInfo, "the barrack's information"},
        {8, Menu::kInfo, "the soldier camp's information"},
        {9, Menu::kInfo, "the tower's information"},
        {10, Menu::kInfo, "the wall's information"},
        {30, Menu::kInfo, "the research lab's information"},
        {30, Menu::kFunction, "the research"},
        {32, Menu::kInfo, "the hero camp's information"},
        {32, Menu::kFunction, "the hero camp's slots"},
        {33, Menu::kInfo, "the sentry's information"},
        {33, Menu::kFunction, "the sentry's defender"},
        {34, std::nullopt, "the frozen throne's menu"},
        {34, Menu::kFunction, "the hero lottery"},
        {34, Menu::kDiceLottery, "the dice lottery"},
        {34, Menu::kResourceLottery, "the resource lottery"},
        {35, Menu::kInfo, "the altar's information"},
        {35, Menu::kFunction, "the altar's heroes"},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.screen);
        Menu* menu = village->buildingMenu();
        if (!menu || !menu->isVisible() || menu->currentBuilding() != entry.building)
            menu = tapBuilding(village, entry.building, touches, *frames);
        ASSERT_NE(menu, nullptr);
        if (!entry.button) {
            expectLegible(entry.screen);
            continue;
        }
        ASSERT_TRUE(menu->shows(*entry.button)) << "the menu lacks the entry " << *entry.button;
        PopLayer* popup = openByTap(touches, menuButtonCentre(menu, *entry.button));
        if (!popup) continue;
        expectLegible(entry.screen);
        popup->close();
        frames->step(kSettleFrames);
    }
    village->deselect();
    frames->step(kSettleFrames);

    // The battle hub, opened from the HUD the buildings' menus gave back, the hunt's and the
    // yinglingdian's pages, each behind its door, opened and closed again; the attack, and the
    // fight.
    ASSERT_NE(hud(), nullptr);
    PopLayer* hub = openByTap(touches, centreOf(controlCalling(hud(), hud(), "mOnClickedBattle")));
    ASSERT_NE(dynamic_cast<BattleSearchLayer*>(hub), nullptr);
    expectLegible("the battle hub");
    for (const char* door : {"onClickedOpen", "onClickedOpenSP"}) {
        CCControl* button = controlCalling(hub, hub, door);
        ASSERT_NE(button, nullptr) << "no door calls " << door;
        touches.tap(1, centreOf(button));
        frames->step(kSettleFrames);
        expectLegible(std::string("the battle hub's page behind ") + door);
        touches.tap(1, centreOf(button));
        frames->step(kSettleFrames);
    }

    // The attack entered with the gold of the search and a little more: the next opponent, and
    // the soldiers sent for gold, cost more than is left, and their prices read red. The gold
    // spent comes back before the fight.
    ResourceMgr* resources = ResourceMgr::instance();
    const int32_t spent = resources->gold() - battleSearchPrice() - kGoldLeftToTheAttack;
    ASSERT_GT(spent, 0) << "the gold is short already";
    ResourceChanges changes;
    ASSERT_TRUE(resources->spend(ResourceMgr::kGold, spent, changes));
    touches.tap(1, centreOf(controlCalling(hub, hub, "onClickedSearch")));
    enterSeeded<CombatScene>();
    expectLegible("the attack");
    int32_t stored = 0;
    resources->storeResource(ResourceMgr::kGold, spent, stored, changes);
    ASSERT_EQ(stored, spent);

    auto* attack = dynamic_cast<CombatScene*>(director->getRunningScene());
    ASSERT_NE(attack, nullptr);
    CombatView* view = attack->getView();
    // The hint of the hero place the player's lobby keeps shut covers no name of the
    // opponent's map at the opening view.
    const legibility::Pictures pictures = picturesOf(attack);
    const std::vector<CCNode*> hints = heroPlaceHints(view->hud());
    ASSERT_FALSE(hints.empty());
    for (CCNode* hint : hints)
        EXPECT_EQ(mapNames::namesUnderLayer(view->sceneView()->mapLayer(), hint, pictures),
                  std::vector<std::string>());
    ASSERT_TRUE(bringAHeroOntoTheField(view, touches)) << "no hero reached the field";
    frames->step(kSettleFrames);
    expectLegible("the fight");

    // The second hero the lobby allows, then a third: the notice that the lobby allows no more
    // stands clear of the HUD's plates.
    ASSERT_TRUE(bringOntoTheField(view, touches, 1)) << "the second hero did not land";
    ASSERT_EQ(view->heroesDeployed(), view->heroLimit());
    touches.tap(1, centreOf(view->hud()->armyButtons()[2]->getControl()));
    frames->step(kSettleFrames);
    auto* notice = findInTree<CenterNoticeLayer>(attack);
    ASSERT_NE(notice, nullptr);
    EXPECT_STREQ(notice->noticeLabel()->getString(),
                 StringTable::shared().get("hero_max_in_battle2"));
    EXPECT_EQ(mapNames::textsAcrossPlates(notice, view->hud(), pictures),
              std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(, SampleRoadLegibility, readings(), readingName);

}  // namespace legible_road
