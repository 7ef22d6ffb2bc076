// The game's road from start-up to the village door on the sample data pack, in-process and
// headless: the real launch against the loopback login, game and server-list servers, frames
// of a fixed time step on a 256 x 192 surface (a quarter of the design size), a tap on the
// server choice's enter button, the loading screen until the village is entered, and from there
// a visit to each friend's village. Each screen it reaches is compared pixel for pixel with
// the PNG stored in tests/app/screens/. From the village the battle button leads through the
// player search into the attack on the neighbour and, the fight over, back home.
//
// After a change meant to alter what a screen shows, rewrite the stored pictures with
//   VS_REWRITE_SCREENS=1 build/tests/app/app_tests --gtest_filter='SampleRoad.*'
// and look at them before committing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppController_YQ.h"
#include "app/AppDelegate.h"
#include "engine/CCDirector.h"
#include "engine/CCIMEDispatcher.h"
#include "engine/CCProtocols.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCControl.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "engine/http/CCHttpClient.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "engine/platform/AccountPlatformSDK.h"
#include "engine/platform/CCEGLView.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTextureCache.h"
#include "game/account/AccoutMenuLayer.h"
#include "game/account/BindAccountNode.h"
#include "game/account/ChangeNameLayer.h"
#include "game/account/GameSettingLayer.h"
#include "game/account/InBattleNoticeLayer.h"
#include "game/account/LanguageList.h"
#include "game/account/LanguageSettingLayer.h"
#include "game/account/PopLoginLayer.h"
#include "game/account/SelectServerLayer.h"
#include "game/account/ServerListLayer.h"
#include "game/account/SynScene.h"
#include "game/account/SynchronizationLayer.h"
#include "game/account/ZVLoginLayer.h"
#include "game/account/showSynchronizationScreen.h"
#include "game/battle/BattleHeroBtn.h"
#include "game/battle/BattleHeroLayer.h"
#include "game/battle/BattleRecordLayer.h"
#include "game/battle/BattleResultLayer.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/BattleZeroLayer.h"
#include "game/battle/ChooseHeroLayer.h"
#include "game/battle/CombatScene.h"
#include "game/battle/CombatView.h"
#include "game/battle/ContestMatchBtn.h"
#include "game/battle/ContestMatchPrize.h"
#include "game/battle/RecordSlot.h"
#include "game/battle/ReplayScene.h"
#include "game/battle/sharedBattleHub.h"
#include "game/buildings/BarrackInfoSoldierBtn.h"
#include "game/buildings/GoldMineInfoLayer.h"
#include "game/buildings/HeroCampInfoLayer.h"
#include "game/buildings/LobbyUpgradeLayer.h"
#include "game/buildings/LobbyUpgradeSuccessLayer.h"
#include "game/buildings/OrnamentFontBtn.h"
#include "game/buildings/OrnamentGoodsSelect.h"
#include "game/buildings/SellOrnamentBuilding.h"
#include "game/buildings/SoldierInfoLayer.h"
#include "game/buildings/SoldierUpBtn.h"
#include "game/buildings/SoldierUpInfoLayer.h"
#include "game/buildings/SoldierUpgradeLayer.h"
#include "game/data/AchievementManager.h"
#include "game/data/BattleRecordDownload.h"
#include "game/data/ChangeLangScene.h"
#include "game/data/CombatUnitData.h"
#include "game/data/GroundItemManager.h"
#include "game/data/HeroManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/ItemManager.h"
#include "game/data/LanguageData.h"
#include "game/data/LanguageSetting.h"
#include "game/data/PlayerState.h"
#include "game/data/RankStore.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/SocialStore.h"
#include "game/data/SoldierData.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/StringTable.h"
#include "game/data/TreasureManager.h"
#include "game/data/VisitData.h"
#include "game/data/VisitStore.h"
#include "game/data/i_instruction_action.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/AccountPlatformActionDelegate.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/PasswordDigest.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/TcpClient.h"
#include "game/foundation/WebViewBridge.h"
#include "game/foundation/WebViewLayer.h"
#include "game/foundation/hashName.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/heroes/BYHeroBtn.h"
#include "game/heroes/BeyondGodLayer.h"
#include "game/heroes/BeyondGodMainLayer.h"
#include "game/heroes/ConvertOneLayer.h"
#include "game/heroes/GetItemConnectorLayer.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroInfoPanel.h"
#include "game/heroes/HeroTip.h"
#include "game/heroes/HeroUpStarLayer.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/HeroUpgradeStarLayer.h"
#include "game/heroes/PromoteLayer.h"
#include "game/heroes/ResetSkillInfoLayer.h"
#include "game/heroes/ResetSkillLayer.h"
#include "game/heroes/UpHeroBtn.h"
#include "game/heroes/YellowPointLayer.h"
#include "game/heroes/openHeroPanels.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_soldier.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_kinds.h"
#include "game/social/AchievementLayer.h"
#include "game/social/AchvItem.h"
#include "game/social/AddFriendButton.h"
#include "game/social/AddFriendLayer.h"
#include "game/social/EnterPrizeLayer.h"
#include "game/social/FreindChatLayer.h"
#include "game/social/FriendButton.h"
#include "game/social/FriendChatText.h"
#include "game/social/FriendMenuLayer.h"
#include "game/social/GainItemLayer.h"
#include "game/social/NewFriendButton.h"
#include "game/social/NewFriendLayer.h"
#include "game/social/ScoreRanking.h"
#include "game/social/SocialMainLayer.h"
#include "game/social/world_chat_text.h"
#include "game/store/GambleEffectNodeTen.h"
#include "game/store/GambleLayer.h"
#include "game/store/OpenTreasureLayer.h"
#include "game/store/RefusalBattleNotice.h"
#include "game/store/ResGambleEffectNode.h"
#include "game/store/ResGambleLayer.h"
#include "game/ui/CenterNoticeLayer.h"
#include "game/ui/ConsGoodsButton.h"
#include "game/ui/CoverButton.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/FinishNowLayer.h"
#include "game/ui/GainSoulProbability.h"
#include "game/ui/HeroDefenceBtn.h"
#include "game/ui/HeroReviveLayer.h"
#include "game/ui/HeroStoreButton.h"
#include "game/ui/InputLayer.h"
#include "game/ui/PopLayer.h"
#include "game/ui/RefusalBattle.h"
#include "game/ui/ResourceStoreButton.h"
#include "game/ui/SmallHeroHead.h"
#include "game/ui/SoulTip.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/StoreRewardBtn.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/hero_revive_energy.h"
#include "game/ui/nodeRectInWorld.h"
#include "game/ui/openPopup.h"
#include "game/village/BuildingMenuLayer.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/village/RemoteInfoLayer.h"
#include "game/village/TipsManager.h"
#include "game/village/VisitScene.h"
#include "game/village/VisitView.h"
#include "game/village/VisitZeroLayer.h"
#include "game/village/ZeroLayer.h"
#include "game/world/SceneView.h"
#include "game/world/UnitSprite.h"
#include "game/world/UnitView.h"
#include "tests/app/SampleRoad.h"
#include "tests/app/SampleRoadFaultLine.h"
#include "tests/game/data/followTestDirector.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/NumberCaptions.h"
#include "tests/support/SurfaceViewTest.h"
#include "tests/support/TouchInjector.h"
#include "tools/loopback/LoopbackAchievements.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/LoopbackGameWorld.h"
#include "tools/loopback/LoopbackListServer.h"
#include "tools/loopback/LoopbackLoginServer.h"
#include "tools/loopback/LoopbackVisit.h"

namespace {
using namespace sample_road;

// The account platform's back key as this test hears it.
class BackKeyPlatform : public AccountPlatformActionDelegate {
public:
    void login() override {}
    void buy(int32_t) override {}
    void backKey() override { ++backs; }
    int backs = 0;
};

// Escape is the back key: a press reaches the account platform's back-key operation, once.
TEST_F(SampleRoad, EscapeIsTheAccountPlatformsBackKey) {
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    followTestDirector(director);
    frames->step();
    BackKeyPlatform platform;
    AccountPlatformActionDelegate* before = AccountPlatform::instance()->delegate();
    AccountPlatform::instance()->setDelegate(&platform);
    pressEscape();
    pumpEvents();
    AccountPlatform::instance()->setDelegate(before);
    EXPECT_EQ(platform.backs, 1);
}

TEST_F(SampleRoad, FromTheLogoThroughTheServerChoiceAndLoadingIntoTheVillage) {
    playToTheVillage(true);
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
    EXPECT_TRUE(sandbox.alerts().empty()) << sandbox.alerts().front().message;
    // The sample village arrived whole, its storages as the server holds them.
    EXPECT_EQ(PlayerState::instance()->buildings().size(), world.buildings().size());
    EXPECT_EQ(ResourceMgr::instance()->gold(), 1200);
    EXPECT_EQ(ResourceMgr::instance()->wood(), 1200);
    // And what lives in it: the heroes at their posts, the animals, the ground items (one
    // still without a place), the chests and the soldiers' levels.
    const LoopbackPlayerFile player = world.player();
    const auto& heroes = HeroManager::instance()->heroes();
    ASSERT_EQ(heroes.size(), player.heroes.size());
    for (const LoopbackPlayerFile::Hero& h : player.heroes) {
        ASSERT_EQ(heroes.count(h.type), 1u) << "hero " << h.type;
        const tagHero& hero = heroes.at(h.type);
        EXPECT_EQ(std::make_tuple(hero.quality, hero.starLevel, hero.assignment, hero.post),
                  std::make_tuple(h.quality, h.star, h.assignment, h.post))
            << "hero " << h.type;
    }
    EXPECT_EQ(PlayerState::instance()->animals().size(), player.animals.size());
    // Every animal roams the map in a figure no smaller than a camp soldier's.
    auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
    ASSERT_NE(scene, nullptr);
    GameView* village = scene->getView();
    const auto figureOf = [village](cc_engine::cc_unit* unit) -> CCNode* {
        UnitView* view = unit ? village->sceneView()->findUnitView(unit) : nullptr;
        return view ? view->body() : nullptr;
    };
    ASSERT_FALSE(village->campSoldiers().empty());
    ASSERT_FALSE(village->campSoldiers().front().figures.empty());
    CCNode* soldier = figureOf(village->campSoldiers().front().figures.front());
    ASSERT_NE(soldier, nullptr);
    const CCSize soldierSize = soldier->boundingBox().size;
    for (const LoopbackPlayerFile::Animal& a : player.animals) {
        cc_engine::cc_unit* unit = village->unitOfAnimal(a.id);
        ASSERT_NE(unit, nullptr) << "animal " << a.id << " is not on the map";
        EXPECT_TRUE(unit->visible()) << "animal " << a.id;
        CCNode* figure = figureOf(unit);
        ASSERT_NE(figure, nullptr) << "animal " << a.id << " has no figure";
        EXPECT_TRUE(figure->isVisible()) << "animal " << a.id;
        const CCSize size = figure->boundingBox().size;
        EXPECT_GE(size.width * size.height, soldierSize.width * soldierSize.height)
            << "animal " << a.id << ": " << size.width << " x " << size.height;
        EXPECT_GE(size.height, soldierSize.height * 0.75f) << "animal " << a.id;
    }
    const auto& plants = GroundItemManager::instance()->plants();
    ASSERT_EQ(plants.size(), player.plants.size());
    for (const LoopbackPlayerFile::Plant& p : player.plants) {
        ASSERT_EQ(plants.count(p.id), 1u) << "ground item " << p.id;
        EXPECT_EQ(plants.at(p.id).kind, p.kind) << "ground item " << p.id;
        EXPECT_EQ(plants.at(p.id).present, 1) << "ground item " << p.id;
    }
    EXPECT_EQ(TreasureManager::instance()->chests().size(),
              static_cast<size_t>(player.chests[0] + player.chests[1] + player.chests[2]));
    for (int32_t type = 0; type < 3; ++type) {
        const auto level = player.soldierLevels.find(static_cast<int16_t>(type));
        EXPECT_EQ(SoldierUpManager::instance()->soldierLevel(type),
                  level == player.soldierLevels.end() ? 1 : level->second)
            << "soldier type " << type;
    }
    // The player's own name, level and experience came with his record; the HUD shows them,
    // every text it shows clear of the others.
    const PlayerRecord& record = PlayerState::instance()->record();
    EXPECT_EQ(std::make_tuple(record.name(), record.level(), record.experience()),
              std::make_tuple(player.name, player.level, player.experience));
    auto* hud =
        dynamic_cast<ZeroLayer*>(village->getChildByTag(static_cast<int>(hashName("ZeroLayer"))));
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(std::string(hud->playerNameLabel()->getString()), player.name);
    std::vector<nodeBoxes::ShownText> hudTexts;
    nodeBoxes::collectTexts(hud, hudTexts);
    EXPECT_EQ(nodeBoxes::readingFaults(hudTexts), std::vector<std::string>());

    // Over the lobby under upgrade, its name (written on the building, and on its panel once
    // it is selected), the mark of the work and the time left stand apart.
    UnitView* lobby = village->sceneView()->findUnitView(village->unitOfBuilding(kLobbyId));
    ASSERT_NE(lobby, nullptr);
    CCNode* mark = lobby->root()->getChildByTag(UnitView::kUnderWorkTag);
    ASSERT_NE(mark, nullptr);
    const auto bar = village->tipsManager()->upgradeBars().find(kLobbyId);
    ASSERT_NE(bar, village->tipsManager()->upgradeBars().end());
    ASSERT_TRUE(nodeBoxes::shown(bar->second.node));
    CCNode* barFrame = bar->second.node->getChildByTag(kBarFrameTag);
    ASSERT_NE(barFrame, nullptr);
    std::vector<nodeBoxes::ShownText> overLobby;
    nodeBoxes::collectTexts(bar->second.node, overLobby);
    ASSERT_EQ(overLobby.size(), 1u) << "the time left";
    overLobby.push_back({"the work mark", nodeBoxes::worldBox(mark)});
    overLobby.push_back({"the bar", nodeBoxes::worldBox(barFrame)});
    // The building's picture has its name written in its middle.
    ASSERT_NE(lobby->body(), nullptr);
    ASSERT_NE(lobby->body()->getChildren(), nullptr);
    auto* picture = static_cast<CCNode*>(lobby->body()->getChildren()->objectAtIndex(0));
    const CCRect pictureBox = nodeBoxes::worldBox(picture);
    const CCPoint nameAt(pictureBox.getMidX(), pictureBox.getMidY());
    for (const nodeBoxes::ShownText& over : overLobby)
        EXPECT_FALSE(over.box.containsPoint(nameAt)) << over.text << " over the lobby's name";
    village->selectUnit(village->unitOfBuilding(kLobbyId));
    frames->step();
    nodeBoxes::collectTexts(village->tipsManager()->infoPanel(), overLobby);
    EXPECT_EQ(overLobby.size(), 5u) << "the panel's name and level";
    EXPECT_EQ(nodeBoxes::readingFaults(overLobby), std::vector<std::string>());
}

// After each change the game makes in the village, the server's village and the game's agree:
// building for building, kind, level, place, an ornament's letter and the resource it holds.
void expectSameVillage(const LoopbackGameWorld& world) {
    const auto server = world.buildings();
    const auto& client = PlayerState::instance()->buildings();
    ASSERT_EQ(client.size(), server.size());
    for (const auto& [id, b] : server) {
        const auto found = client.find(id);
        ASSERT_NE(found, client.end()) << "building " << id;
        const s_building_info& c = found->second;
        EXPECT_EQ(c.kind, b.kind) << "building " << id;
        EXPECT_EQ(c.level, b.level) << "building " << id;
        EXPECT_EQ(c.cell, b.cell) << "building " << id;
        EXPECT_EQ(c.upgrading(), b.upgrading()) << "building " << id;
        EXPECT_EQ(c.variant, b.variant) << "building " << id;
        if (b.kind != 2 && b.kind != 5)  // producers' stock grows on the game's side only
            EXPECT_EQ(std::make_tuple(c.gold, c.wood, c.meat),
                      std::make_tuple(b.gold, b.wood, b.meat))
                << "building " << id;
    }
}

TEST_F(SampleRoad, InTheVillageTheServerFollowsBuildingUpgradingMovingAndHarvesting) {
    playToTheVillage(false);
    PlayerState* player = PlayerState::instance();
    ResourceMgr* resources = ResourceMgr::instance();
    const auto answered = [this](const char* request, size_t count) {
        return frames->stepUntil([this, request, count] {
            size_t seen = 0;
            for (uint32_t id : world.requestIds()) seen += id == messageId(request);
            return seen >= count;
        });
    };
    constexpr uint32_t kGoldMine = 3, kLoggingCamp = 5, kWall = 10, kNewWall = 17;

    // Upgrading the gold mine to level 2 takes 300 wood from the wood storage and the worker.
    player->startBuildingUpgrade(kGoldMine);
    ASSERT_TRUE(answered("NET_SIC_building_up_level", 1));
    frames->step(5);
    EXPECT_TRUE(world.buildings().at(kGoldMine).upgrading());
    EXPECT_EQ(resources->wood(), 900);
    expectSameVillage(world);

    // Moving a wall.
    player->moveBuilding(kWall, 1350);
    ASSERT_TRUE(answered("NET_SIC_building_change_pos", 1));
    frames->step(5);
    expectSameVillage(world);

    // Ten minutes later the upgrade is done and the logging camp has 300 wood to harvest.
    tagDWORDTime::addSeconds(localNow, localNow, 600);
    frames->step(5);
    ASSERT_TRUE(answered("NET_SIC_building_up_level_end", 1));
    frames->step(5);
    EXPECT_EQ(world.buildings().at(kGoldMine).level, 2);
    resources->harvestBuilding(kLoggingCamp);
    ASSERT_TRUE(answered("NET_SIC_collect_building_resource", 1));
    frames->step(5);
    EXPECT_EQ(resources->wood(), 1200);
    expectSameVillage(world);

    // A new wall (goods 20008, 50 gold) is built at once by the free worker, on both sides
    // without a word.
    ASSERT_TRUE(player->createBuilding(kNewWall, 20008, 8, 638, 0));
    ASSERT_TRUE(answered("NET_SIC_create_building", 1));
    frames->step(5);
    EXPECT_EQ(world.buildings().at(kNewWall).level, 1);
    EXPECT_EQ(resources->gold(), 1150);
    expectSameVillage(world);
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// A tap on the lobby under upgrade shows its menu: its name and level over information,
// cancel and finish now. Finishing it now opens the box at the upgrade's price; its OK pays the
// diamonds on both sides and the lobby stands at its next level, as the server's does.
TEST_F(SampleRoad, ATappedLobbyUnderUpgradeShowsItsMenuAndFinishingItNowPays) {
    playToTheVillage(false);
    auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
    ASSERT_NE(scene, nullptr);
    GameView* village = scene->getView();
    TouchInjector touches(glView);
    BuildingMenuLayer* menu = tapBuilding(village, kLobbyId, touches, *frames);
    ASSERT_NE(menu, nullptr);
    for (BuildingMenuLayer::Button shown :
         {BuildingMenuLayer::kInfo, BuildingMenuLayer::kCancel, BuildingMenuLayer::kFinishNow})
        EXPECT_TRUE(menu->shows(shown)) << shown;
    std::vector<nodeBoxes::ShownText> menuTexts;
    nodeBoxes::collectTexts(menu, menuTexts);
    EXPECT_EQ(nodeBoxes::readingFaults(menuTexts), std::vector<std::string>());
    expectScreen("menu");

    const int32_t diamonds = PlayerState::instance()->record().diamonds();
    touches.tap(2, menuButtonCentre(menu, BuildingMenuLayer::kFinishNow));
    frames->step();
    auto* box = dynamic_cast<FinishNowLayer*>(findPopup("FinishNowLayer", village));
    ASSERT_NE(box, nullptr);
    const int32_t price = box->cost();
    EXPECT_GT(price, 1);
    const CCSize ok = box->okButton()->getContentSize();
    touches.tap(3, box->okButton()->convertToWorldSpace(CCPoint(ok.width / 2, ok.height / 2)));
    ASSERT_TRUE(frames->stepUntil([this] {
        for (uint32_t id : world.requestIds())
            if (id == messageId("NET_SIC_building_up_level_end")) return true;
        return false;
    }));
    frames->step(5);
    EXPECT_EQ(PlayerState::instance()->record().diamonds(), diamonds - price);
    EXPECT_EQ(world.player().diamonds, diamonds - price);
    EXPECT_EQ(world.buildings().at(kLobbyId).level, 6);
    expectSameVillage(world);

    // The lobby's new level shows its page; closed, the lobby's menu at level 6 with no upgrade
    // running offers the upgrade, whose panel shows the next level's gains and the buildings
    // that level allows more of.
    frames->step(30);
    auto* pages =
        dynamic_cast<LobbyUpgradeSuccessLayer*>(findPopup("LobbyUpgradeSuccessLayer", village));
    ASSERT_NE(pages, nullptr);
    pages->onClose(nullptr, CCControlEventTouchUpInside);
    frames->step();
    ASSERT_TRUE(menu->shows(BuildingMenuLayer::kUpgrade));
    touches.tap(2, menuButtonCentre(menu, BuildingMenuLayer::kUpgrade));
    frames->step(30);  // the panel has popped in
    auto* panel = dynamic_cast<LobbyUpgradeLayer*>(findPopup("LobbyUpgradeLayer", village));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->buildingId(), kLobbyId);
    EXPECT_GT(panel->newBuildingsStrip()->getContainer()->getChildrenCount(), 0u)
        << "buildings level 7 allows";
    std::vector<nodeBoxes::ShownText> panelTexts;
    nodeBoxes::collectTexts(panel, panelTexts);
    EXPECT_EQ(nodeBoxes::readingFaults(panelTexts), std::vector<std::string>());
    expectScreen("lobby_upgrade");
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// A tap on the gold mine shows its menu; its upgrade button opens the mine's upgrade panel with
// the next level's gains, cost and time, whose own upgrade button starts the upgrade on both
// sides and closes the panel.
TEST_F(SampleRoad, TheGoldMinesUpgradePanelUpgradesItAsTheServerDoes) {
    constexpr int32_t kGoldMineId = 3;
    playToTheVillage(false);
    auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
    ASSERT_NE(scene, nullptr);
    GameView* village = scene->getView();
    TouchInjector touches(glView);
    BuildingMenuLayer* menu = tapBuilding(village, kGoldMineId, touches, *frames);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->shows(BuildingMenuLayer::kUpgrade));
    touches.tap(2, menuButtonCentre(menu, BuildingMenuLayer::kUpgrade));
    frames->step(30);  // the panel has popped in
    auto* panel = dynamic_cast<GoldMineUpgradeLayer*>(findPopup("GoldMineUpgradeLayer", village));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->buildingId(), kGoldMineId);
    std::vector<nodeBoxes::ShownText> panelTexts;
    nodeBoxes::collectTexts(panel, panelTexts);
    EXPECT_EQ(nodeBoxes::readingFaults(panelTexts), std::vector<std::string>());
    expectScreen("upgrade_panel");

    const CCSize button = panel->upgradeButton()->getContentSize();
    touches.tap(3, panel->upgradeButton()->convertToWorldSpace(
                       CCPoint(button.width / 2, button.height / 2)));
    ASSERT_TRUE(frames->stepUntil([this] {
        for (uint32_t id : world.requestIds())
            if (id == messageId("NET_SIC_building_up_level")) return true;
        return false;
    }));
    frames->step(5);
    EXPECT_EQ(findPopup("GoldMineUpgradeLayer", village), nullptr);
    EXPECT_TRUE(world.buildings().at(kGoldMineId).upgrading());
    expectSameVillage(world);
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// Frames for a popup to open or close, and for a notice to show.
constexpr int kSettleFrames = 30;

// A village as its buildings stand: each one's kind, level and cell, in the reply's order.
using VillageLayout = std::vector<std::tuple<int16_t, int16_t, uint32_t>>;
VillageLayout layoutOf(const VisitData& data) {
    VillageLayout layout;
    for (const s_building_info& building : data.buildings)
        layout.emplace_back(building.kind, building.level, building.cell);
    return layout;
}

// The village the loopback server shows a stranger's visit, the neighbour's.
VillageLayout strangersVillage(uint32_t ownId) {
    const Bytes reply = loopbackVisit(kNeighbour, ownId).at(0);
    NetMsgHeader header;
    header.id = messageId("NET_SIS_visit_other_player");
    header.size = static_cast<uint32_t>(reply.size());
    VisitData data;
    EXPECT_TRUE(data.parse(NetMsg(reply.data(), header)));
    return layoutOf(data);
}

// A friend's visit asked from the menu of his row on the social panel's friend page, which its
// tab shows first. The name his row shows; empty (a failure reported) when he has no row or the
// menu does not open.
std::string askToVisitFromHisRow(FrameStepper& frames, TouchInjector& touches,
                                 SocialMainLayer* panel, uint32_t friendId) {
    touches.tap(1,
                controlFinder::centreOf(controlFinder::controlCalling(panel, panel, "onFriend")));
    frames.step(kSettleFrames);
    FriendButton* row = nullptr;
    for (CCObject* child : *panel->friendList()->getContainer()->getChildren())
        if (auto* button = dynamic_cast<FriendButton*>(child);
            button && button->friendId() == friendId)
            row = button;
    if (!row) {
        ADD_FAILURE() << "no row of friend " << friendId;
        return "";
    }
    // The list scrolled, when the row lies below its view, until the row's middle shows.
    CCScrollView* list = panel->friendList();
    const CCRect view = nodeBoxes::worldBox(list);
    const CCRect box = nodeBoxes::worldBox(row->mainButton());
    if (box.getMinY() < view.getMinY() || box.getMaxY() > view.getMaxY()) {
        const CCPoint offset = list->getContentOffset();
        list->setContentOffset(CCPoint(offset.x, offset.y + view.getMidY() - box.getMidY()), false);
        frames.step();
    }
    touches.tap(2, controlFinder::centreOf(row->mainButton()));
    auto* menu = awaitPopup<FriendMenuLayer>(frames, "FriendMenuLayer");
    if (!menu) {
        ADD_FAILURE() << "the row of friend " << friendId << " opens no menu";
        return "";
    }
    touches.tap(3,
                controlFinder::centreOf(controlFinder::controlCalling(menu, menu, "onClickedAdd")));
    return row->name()->getString();
}

// The visit shows the friend whose row showed the name: his name on the HUD, the level of his
// profile, which the server answered for him, and every building and hero of his village on the
// map. His village's layout.
VillageLayout expectVisitedAsHimself(uint32_t friendId, const std::string& name) {
    auto* visit = dynamic_cast<VisitScene*>(CCDirector::sharedDirector()->getRunningScene());
    if (!visit) {
        ADD_FAILURE() << "no visit of friend " << friendId;
        return {};
    }
    VisitView* view = visit->view();
    EXPECT_EQ(view->hud()->playerName()->getString(), name);
    const VisitProfile& profile = VisitStore::instance()->profile();
    EXPECT_EQ(profile.playerId, friendId) << "his profile came";
    EXPECT_EQ(profile.name, name);
    EXPECT_EQ(view->hud()->levelLabel()->getString(), std::to_string(profile.level));
    const VisitData& village = *visit->visitData();
    EXPECT_EQ(view->buildingUnits().size(), village.buildings.size());
    EXPECT_EQ(view->heroUnits().size(), village.heroes.size());
    return layoutOf(village);
}

// How long a visit stays on, in seconds of game time: longer than any wait for an answer may
// last.
constexpr int kVisitStaySeconds = 40;
static_assert(kVisitStaySeconds > AnswerWatch::kTimeoutSeconds);

// Each friend of the social panel's list, visited from the menu of his row, enters his own
// village through the clouds: the visit's HUD shows the name his row shows and the level of his
// profile, which the server answered for him, and the map his village, every building of it
// standing, laid out as no other friend's nor as a stranger's. The first visit's picture is
// compared; its ranking's button tells why no ranking opens. Nothing a visit asked is left
// unanswered, so the last one stays on, long past any wait's time-out, without a
// lost-connection box. Each visit's way home leads back into the player's own village.
TEST_F(SampleRoad, EachFriendIsVisitedAsHimselfAndAVisitStaysConnected) {
    playToTheVillage(false);
    TouchInjector touches(glView);
    const std::vector<uint32_t> friends = world.friendIds();
    ASSERT_EQ(friends.size(), 2u) << "the sample's friends, Bjorn and Freya";
    std::vector<VillageLayout> seen{strangersVillage(world.player().playerId)};
    for (uint32_t friendId : friends) {
        SCOPED_TRACE(friendId);
        SocialMainLayer* panel = openSocialPanel(*frames, touches, 1, friends.size());
        ASSERT_NE(panel, nullptr);
        frames->step(kSettleFrames);
        const std::string name = askToVisitFromHisRow(*frames, touches, panel, friendId);
        ASSERT_NE(name, "");
        // The first visit's picture is taken once its people are out at work.
        if (friendId == friends.front()) {
            enterSeeded<VisitScene>();
            expectScreen("visit");
            // The ranking's button tells why it does not open, as the village's does: the
            // player's lobby is of level 5 and the sample server opens no contest.
            auto* view = findInTree<VisitView>(director->getRunningScene());
            ASSERT_TRUE(view && view->hud());
            touches.tap(1, controlFinder::centreOf(
                               controlFinder::controlCalling(view->hud(), view->hud(), "onBoard")));
            frames->step(2);
            auto* notice = findInTree<CenterNoticeLayer>(view);
            ASSERT_NE(notice, nullptr);
            EXPECT_STREQ(notice->noticeLabel()->getString(),
                         StringTable::shared().get("match_not_open"));
            EXPECT_GT(notice->noticeLabel()->getOpacity(), 0);
        } else {
            ASSERT_TRUE(frames->stepUntil([this] { return showing<VisitScene>(); }));
        }
        const VillageLayout layout = expectVisitedAsHimself(friendId, name);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), layout), 0) << "a village of his own";
        seen.push_back(layout);

        for (const char* answer : {"NET_SIS_visit_player_info", "NET_SIS_visit_other_player"})
            EXPECT_FALSE(PlayerState::instance()->awaiting(answer)) << answer << " never came";
        if (friendId == friends.back()) {
            for (int second = 0; second < kVisitStaySeconds; ++second) {
                tagDWORDTime::addSeconds(localNow, localNow, 1);
                frames->stepBy(1.0f);
            }
            EXPECT_TRUE(showing<VisitScene>());
            EXPECT_EQ(lostConnectionBox(director->getRunningScene()), nullptr)
                << "the visit lost its connection";
        }
        touches.tap(1, kHomeButton);
        ASSERT_TRUE(frames->stepUntil([this] { return showing<GameScene>(); }));
        ASSERT_TRUE(
            frames->stepUntil([] { return findPopup("ZeroLayer", getUIRoot()) != nullptr; }));
    }
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// ---- Every button of the village's HUD ----

// A point beside the panel of a popup that closes on a tap outside it, and clear of the HUD's
// buttons, in design points.
const CCPoint kBesidePanel(400, 120);

// The rule of the road, kept after every step that opens something: no label of the running
// scene shows a text the string table lacks, no box tells of a missing or unreadable file, no
// line of the log tells of a fault. Each check looks at the alerts and the log since the one
// before it. It reads the log the fixture captures, so a test uses it before endLog.
class RoadRule {
public:
    explicit RoadRule(const FileSandbox& sandbox)
        : m_sandbox(sandbox), m_alertsSeen(sandbox.alerts().size()) {}

    void expectKept(const std::string& step) {
        // The fixture captures the output for the whole test: what came so far is read, and
        // the capture pauses while the checks print, so that no failure reads as a fault line
        // of the next step.
        const std::string log = testing::internal::GetCapturedStdout();
        std::vector<std::string> missing;
        if (CCScene* scene = CCDirector::sharedDirector()->getRunningScene())
            collectMissingTexts(scene, missing);
        EXPECT_EQ(missing, std::vector<std::string>()) << step;
        const auto& alerts = m_sandbox.alerts();
        for (size_t i = m_alertsSeen; i < alerts.size(); ++i)
            ADD_FAILURE() << step << ": the box \"" << alerts[i].message << "\"";
        m_alertsSeen = alerts.size();
        EXPECT_EQ(sampleRoadFaultLines(log), std::vector<std::string>()) << step;
        // Once the test failed, the log read is printed: it holds the fault lines' context,
        // and what a failure printed while the output was captured.
        if (testing::Test::HasFailure()) std::fprintf(stderr, "%s", log.c_str());
        testing::internal::CaptureStdout();
    }

private:
    const FileSandbox& m_sandbox;
    size_t m_alertsSeen;
};

using controlFinder::centreOf;
using controlFinder::controlCalling;

// The popups open under the village's popup root.
std::vector<PopLayer*> openPopups() {
    std::vector<PopLayer*> popups;
    CCNode* root = getUIRoot();
    if (!root || !root->getChildren()) return popups;
    for (CCObject* child : *root->getChildren())
        if (auto* popup = dynamic_cast<PopLayer*>(child)) popups.push_back(popup);
    return popups;
}

template <class Popup>
bool isA(const PopLayer* popup) {
    return dynamic_cast<const Popup*>(popup) != nullptr;
}

// Each button of the HUD pressed in turn in the sample village, each popup it opens compared
// with its picture where no other test keeps one and closed again (through its own close button
// where its layout has one, else by a tap beside its panel), and the rule of the road kept after
// each opening and each closing. The login award, contest prize, promotion and binding buttons
// are pressed when the village shows them.
TEST_F(SampleRoad, EveryButtonOfTheVillageHudOpensWithoutAMissingTextOrFile) {
    playToTheVillage(false);
    RoadRule rule(sandbox);
    rule.expectKept("the village");
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);

    struct Step {
        const char* what;
        const char* button;              // the HUD's handler
        bool (*opens)(const PopLayer*);  // the popup it opens; null: none (a notice, say)
        const char* close;    // the popup's close handler; null: it closes on a tap outside
        bool always;          // false: pressed only when shown
        const char* picture;  // the screen's picture; null: another test keeps it
    };
    const Step steps[] = {
        {"ranking", "mOnClickedBoard", nullptr, nullptr, true, nullptr},
        {"profile portrait", "onClickedInfo", isA<RemoteInfoLayer>, "onClose", true, "profile"},
        {"workers' +", "mOnClickedWorkShop", isA<StoreLayer>, "mOnClickedClose", true,
         "store_workers"},
        {"shield", "mOnClickedDefense", isA<StoreLayer>, "mOnClickedClose", true, "store_shields"},
        {"diamond counter", "mOnClickedDiamond", isA<StoreLayer>, "mOnClickedClose", true,
         "store_diamonds"},
        {"store", "mOnClickedStore", isA<StoreLayer>, "mOnClickedClose", true, nullptr},
        {"heroes", "onClickedhero", isA<HeroConsoleLayer>, "onClose", true, nullptr},
        {"achievements", "OnClickedAchievement", isA<AchievementLayer>, "onClickedClose", true,
         nullptr},
        {"social", "onClickedSocial", isA<SocialMainLayer>, "onClose", true, nullptr},
        {"settings", "onClickedGameSetting", isA<GameSettingLayer>, nullptr, true, nullptr},
        {"battle records", "mOnClickedMail", isA<BattleRecordLayer>, "onClickedClose", true,
         "records_defence"},
        {"battle", "mOnClickedBattle", isA<BattleSearchLayer>, "mOnClickedBattle", true, nullptr},
        {"login award", "onClickedPrize", isA<EnterPrizeLayer>, "mOnClickedClose", false, nullptr},
        {"contest prize", "onClickedMatchPrize", isA<ContestMatchPrize>, nullptr, false, nullptr},
        {"promotion", "onClickedOwn", isA<StoreLayer>, "mOnClickedClose", false, "promotion"},
        {"account binding", "onBindAccount", isA<InputLayer>, "onClickedClose", false, nullptr},
    };
    // Each picture is taken at its step's fixed time after the village entered, however long
    // the server's answers took: the village behind the popups lives on frame by frame.
    constexpr double kStepSeconds = 1.5;
    const double entered = frames->now();
    double pictureAt = entered;
    TouchInjector touches(glView);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        pictureAt += kStepSeconds;
        CCControl* button = controlCalling(hud, hud, step.button);
        ASSERT_NE(button, nullptr) << "no button calls " << step.button;
        if (!nodeBoxes::shown(button)) {
            EXPECT_FALSE(step.always) << "the button is hidden";
            continue;
        }
        const std::vector<PopLayer*> before = openPopups();
        touches.tap(1, centreOf(button));
        PopLayer* popup = nullptr;
        if (step.opens) {
            ASSERT_TRUE(frames->stepUntil([&] {
                for (PopLayer* open : openPopups())
                    if (std::count(before.begin(), before.end(), open) == 0) popup = open;
                return popup != nullptr;
            })) << "nothing opened";
            EXPECT_TRUE(step.opens(popup)) << "another popup opened";
        }
        frames->step(kSettleFrames);
        rule.expectKept(std::string("opened by the ") + step.what);
        if (step.picture) {
            ASSERT_LT(frames->now(), pictureAt) << "the screen came too late";
            while (frames->now() < pictureAt) frames->step();
            expectScreen(step.picture);
        }
        if (!popup) continue;

        CCControl* close = step.close ? controlCalling(popup, popup, step.close) : nullptr;
        ASSERT_TRUE(close || !step.close) << "no close button calls " << step.close;
        popup->retain();  // to see it go
        touches.tap(1, close ? centreOf(close) : kBesidePanel);
        frames->step(kSettleFrames);
        // The social panel is kept, hidden, for the next tap of its button.
        EXPECT_TRUE(popup->getParent() == nullptr || !popup->isVisible()) << "it stays open";
        popup->release();
        rule.expectKept(std::string("closed after the ") + step.what);
    }
}

// The HUD's store button opens the store on its categories over the sample table. On the
// recharge page a diamond pack goes to the platform: its order reaches the list server's order
// desk, which credits the pack at the game server; the diamonds arrive with NET_SIS_recharge,
// none before, and the store stays open. On the gathering page a tap on the logging camp starts
// its placement in the village and closes the store; the placement confirmed, the camp stands
// in the village and at the server. The store's hero page shows the sample heroes, the day card
// is claimed at the server, and a peace shield bought from the defence button protects the
// village.
TEST_F(SampleRoad, TheStoreSellsADiamondPackAndABuildingThatStandsInTheVillageAndAtTheServer) {
    constexpr int32_t kLoggingCampGoods = 20005;
    constexpr int32_t kSmallPack = 11001, kSmallPackDiamonds = 60;
    constexpr int32_t kRangerGoods = 40011, kGuardianGoods = 40012, kDayShieldGoods = 50001;
    constexpr int32_t kSwordmasterGoods = 40001;
    openTheOrderDesk();
    playToTheVillage(false);
    RoadRule rule(sandbox);
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    TouchInjector touches(glView);
    CCControl* storeButton = controlCalling(hud, hud, "mOnClickedStore");
    ASSERT_NE(storeButton, nullptr);
    touches.tap(1, centreOf(storeButton));
    frames->step(kSettleFrames);
    auto* store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", getUIRoot()));
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->isVisible());
    EXPECT_EQ(store->currentPage(), -1);
    rule.expectKept("the store's categories");
    expectScreen("store");

    touches.tap(2, centreOf(store->categoryButton(0)->getControl()));
    frames->step(kSettleFrames);
    ASSERT_EQ(store->currentPage(), 0);
    auto* pack = dynamic_cast<ResourceStoreButton*>(store->cardOf(kSmallPack));
    ASSERT_NE(pack, nullptr);
    const PlayerState* state = PlayerState::instance();
    const int32_t diamonds = state->record().diamonds();
    const int32_t recharged = state->rechargedDiamonds();
    const size_t paid = AccountPlatformSDK::shared().payments().size();
    touches.tap(3, centreOf(pack->getControl()));
    EXPECT_TRUE(AccountPlatform::instance()->purchasePending());
    EXPECT_EQ(state->record().diamonds(), diamonds) << "nothing before the server's recharge";
    // The recharge and the order's answer, which starts the platform's payment, come in any
    // order.
    ASSERT_TRUE(frames->stepUntil([&] {
        return state->rechargedDiamonds() == recharged + kSmallPackDiamonds &&
               AccountPlatformSDK::shared().paymentPending();
    }));
    // The first recharge gives the pack's diamonds twice, as the store's banner promises.
    EXPECT_EQ(state->record().diamonds(), diamonds + 2 * kSmallPackDiamonds);
    EXPECT_FALSE(AccountPlatform::instance()->purchasePending());
    EXPECT_EQ(lists.orders().issued(), 1);
    ASSERT_EQ(AccountPlatformSDK::shared().payments().size(), paid + 1);
    EXPECT_EQ(AccountPlatformSDK::shared().payments().back().order, "LB-1");
    AccountPlatformSDK::shared().answerPayments();
    EXPECT_FALSE(controller->indicatorShown());
    ASSERT_EQ(findPopup("StoreLayer", getUIRoot()), store);
    touches.tap(4, centreOf(store->backButton()->getControl()));
    frames->step(kSettleFrames);
    ASSERT_EQ(store->currentPage(), -1);

    touches.tap(5, centreOf(store->categoryButton(1)->getControl()));
    frames->step(kSettleFrames);
    ASSERT_EQ(store->currentPage(), 1);
    auto* camp = dynamic_cast<ConsGoodsButton*>(store->cardOf(kLoggingCampGoods));
    ASSERT_NE(camp, nullptr);
    EXPECT_FALSE(camp->isGray());
    rule.expectKept("the gathering goods");
    const size_t built = PlayerState::instance()->buildings().size();
    touches.tap(6, centreOf(camp->getControl()));
    frames->step(kSettleFrames);
    EXPECT_EQ(findPopup("StoreLayer", getUIRoot()), nullptr);

    auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
    ASSERT_NE(scene, nullptr);
    CCControlButton* confirm = scene->getView()->sceneView()->confirmButton();
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(nodeBoxes::shown(confirm));
    touches.tap(7, centreOf(confirm));
    ASSERT_TRUE(frames->stepUntil([this] {
        for (uint32_t id : world.requestIds())
            if (id == messageId("NET_SIC_create_building")) return true;
        return false;
    }));
    frames->step(5);
    ASSERT_EQ(PlayerState::instance()->buildings().size(), built + 1);
    int32_t camps = 0;
    for (const auto& [id, b] : world.buildings()) camps += b.kind == 5;
    EXPECT_EQ(camps, 2);
    expectSameVillage(world);
    rule.expectKept("the camp placed");

    // The hero page shows the sample heroes' cards; on the recharge page the day card is
    // claimed at the server, which closes the store.
    touches.tap(8, centreOf(storeButton));
    frames->step(kSettleFrames);
    store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", getUIRoot()));
    ASSERT_NE(store, nullptr);
    touches.tap(9, centreOf(store->categoryButton(2)->getControl()));
    frames->step(kSettleFrames);
    ASSERT_EQ(store->currentPage(), 2);
    // The heroes held show no price, as goods that cannot be had; the swordmaster's 8000 meat
    // is red while the lobby holds less.
    for (const int32_t held : {kRangerGoods, kGuardianGoods}) {
        auto* card = dynamic_cast<HeroStoreButton*>(store->cardOf(held));
        ASSERT_NE(card, nullptr) << held;
        EXPECT_TRUE(nodeBoxes::shown(card->ownedMark())) << held;
        EXPECT_FALSE(nodeBoxes::shown(card->costLabel())) << held;
    }
    auto* swordmaster = dynamic_cast<HeroStoreButton*>(store->cardOf(kSwordmasterGoods));
    ASSERT_NE(swordmaster, nullptr);
    ASSERT_LT(ResourceMgr::instance()->meat(), 8000);
    EXPECT_TRUE(nodeBoxes::shown(swordmaster->costLabel()));
    EXPECT_STREQ(swordmaster->costLabel()->getString(), "8000");
    EXPECT_EQ(swordmaster->costLabel()->getColor().g, 0) << "red";
    expectScreen("store_heroes");
    touches.tap(10, centreOf(store->backButton()->getControl()));
    frames->step(kSettleFrames);
    touches.tap(11, centreOf(store->categoryButton(0)->getControl()));
    frames->step(kSettleFrames);
    StoreRewardBtn* day = store->rewardCellOf(StoreRewardBtn::kDayCard);
    ASSERT_NE(day, nullptr);
    touches.tap(12, centreOf(day->getControl()));
    ASSERT_TRUE(frames->stepUntil([this] { return world.dayCardTaken(); }));
    EXPECT_EQ(findPopup("StoreLayer", getUIRoot()), nullptr);

    // A shield bought through the defence button's page and its confirmation shows the
    // protection on the HUD.
    const std::string unprotected = StringTable::shared().get("protection_time_none");
    EXPECT_EQ(std::string(hud->protectionLabel()->getString()), unprotected);
    touches.tap(13, centreOf(controlCalling(hud, hud, "mOnClickedDefense")));
    frames->step(kSettleFrames);
    store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", getUIRoot()));
    ASSERT_NE(store, nullptr);
    auto* shield = dynamic_cast<RefusalBattle*>(store->cardOf(kDayShieldGoods));
    ASSERT_NE(shield, nullptr);
    touches.tap(14, centreOf(shield->getControl()));
    frames->step(kSettleFrames);
    auto* box = dynamic_cast<RefusalBattleNotice*>(findPopup("RefusalBattleNotice", getUIRoot()));
    ASSERT_NE(box, nullptr);
    touches.tap(15, centreOf(box->buyButton()));
    ASSERT_TRUE(frames->stepUntil([this] {
        for (uint32_t id : world.requestIds())
            if (id == messageId("NET_SIC_buy_protect")) return true;
        return false;
    }));
    frames->step(kSettleFrames);
    EXPECT_EQ(findPopup("StoreLayer", getUIRoot()), nullptr);
    EXPECT_NE(std::string(hud->protectionLabel()->getString()), unprotected);
}

// On channel 4 (VS_CHANNEL=4) the HUD offers the bind from lobby level 4 on: its button opens
// the bind form over the village, and a bind typed there is answered by the server and saved
// as the login account. The road comes in through the build channel's server choice, whose
// lists and board the list server serves; the channel and the client's lobby level change in
// the village.
class SampleRoadChannelFour : public SampleRoad {
protected:
    void TearDown() override {
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        SampleRoad::TearDown();
    }
};

TEST_F(SampleRoadChannelFour, TheHudsBindButtonBindsTheAccountAtTheServer) {
    playToTheVillage(false);
    AccountPlatform::instance()->setChannelId(ZeroLayer::kBindChannel);
    RoadRule rule(sandbox);
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    PlayerState::instance()->lobby()->level = ZeroLayer::kBindLobby;
    frames->step();
    CCControl* bind = controlCalling(hud, hud, "onBindAccount");
    ASSERT_NE(bind, nullptr);
    ASSERT_TRUE(nodeBoxes::shown(bind));
    TouchInjector touches(glView);
    touches.tap(1, centreOf(bind));
    InputLayer* input = nullptr;
    ASSERT_TRUE(frames->stepUntil([&] {
        input = dynamic_cast<InputLayer*>(findPopup("InputLayer", getUIRoot()));
        return input != nullptr;
    }));
    auto* form = dynamic_cast<BindAccountNode*>(input->content());
    ASSERT_NE(form, nullptr);
    frames->step(kSettleFrames);
    expectScreen("bind");
    rule.expectKept("the bind form");
    // The keyboard that its first box called up lifts the form whole over it: the last row and
    // the commit button show without scrolling.
    const CCRect unlifted = nodeRectInWorld(input->scrollView());
    pumpEvents();
    const CCRect view = nodeRectInWorld(input->scrollView());
    EXPECT_GT(view.getMinY(), unlifted.getMinY()) << "the keyboard did not lift the form";
    for (CCNode* part : {static_cast<CCNode*>(form->mobileBox()),
                         static_cast<CCNode*>(controlCalling(form, form, "onClickedCommit"))}) {
        ASSERT_NE(part, nullptr);
        const CCRect box = nodeBoxes::worldBox(part);
        EXPECT_TRUE(box.getMinY() >= view.getMinY() && box.getMaxY() <= view.getMaxY())
            << box.getMinY() << ".." << box.getMaxY() << " outside " << view.getMinY() << ".."
            << view.getMaxY();
    }

    const std::pair<CursorTextBox*, std::string> boxes[] = {{form->accountBox(), "rider"},
                                                            {form->passwordBox(), "secret1"},
                                                            {form->confirmationBox(), "secret1"},
                                                            {form->mobileBox(), "13800000000\n"}};
    for (const auto& [box, text] : boxes) {
        box->beginInput();
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(),
                                                                static_cast<int>(text.size()));
    }
    ASSERT_TRUE(frames->stepUntil(
        [] { return PlayerState::instance()->record().i32At(PlayerRecord::kAccountState) == 1; }));
    EXPECT_EQ(findPopup("InputLayer", getUIRoot()), nullptr);
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getStringForKey("AccountName"), "rider");
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getStringForKey("AccountPW"),
              passwordDigest("secret1"));
    frames->step(kSettleFrames);
    rule.expectKept("the bound account");
}

// ---- The attack ----

// The sample village's gold storage, which pays for the search: 120 gold at lobby level 5.
constexpr uint32_t kGoldStorage = 4;
constexpr int32_t kSearchPrice = 120;
// The fight's frames: one tick each.
constexpr float kTickSeconds = 0.03f;
// More frames of 30 ms than the 30 s of preparation and the 2 s before the result take.
constexpr int kPreparationFrames = 1100;
constexpr int kEndFrames = 100;
// The replay's first seconds before its picture.
constexpr int kReplayFrames = 100;

// The running attack, or null.
CombatView* runningAttack() {
    auto* scene = dynamic_cast<CombatScene*>(CCDirector::sharedDirector()->getRunningScene());
    return scene ? scene->getView() : nullptr;
}

// The road from the village's battle button through the hub's player search and the clouds
// into the attack on the neighbour, its village seeded as the visit's is; the rule of the road
// kept on the way. The search is paid at once, and the server got it with the payment and asked
// for the neighbour's five parts in their order.
class SampleRoadBattle : public SampleRoad {
protected:
    using SampleRoad::SampleRoad;
    // The hub's picture is the sample player's: a test of another player passes it by.
    void playToTheAttack(RoadRule& rule, bool hubPicture = true) {
        auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
        ASSERT_NE(hud, nullptr);
        TouchInjector touches(glView);
        CCControl* battle = controlCalling(hud, hud, "mOnClickedBattle");
        ASSERT_NE(battle, nullptr);
        touches.tap(1, centreOf(battle));
        BattleSearchLayer* hub = nullptr;
        ASSERT_TRUE(frames->stepUntil([&] {
            for (PopLayer* open : openPopups())
                if (auto* found = dynamic_cast<BattleSearchLayer*>(open)) hub = found;
            return hub != nullptr;
        }));
        frames->step(kSettleFrames);
        if (hubPicture) expectScreen("hub");
        rule.expectKept("the battle hub");
        // Its own figures stand after their captions (the chapter cells' stars after a star).
        std::vector<nodeBoxes::ShownText> hubTexts;
        const bool chapters = hub->chapterList()->isVisible(),
                   stages = hub->stageList()->isVisible();
        hub->chapterList()->setVisible(false);
        hub->stageList()->setVisible(false);
        nodeBoxes::collectTexts(hub, hubTexts);
        hub->chapterList()->setVisible(chapters);
        hub->stageList()->setVisible(stages);
        EXPECT_EQ(numberCaptions::bareFigures(hubTexts), std::vector<std::string>());

        CCControl* search = controlCalling(hub, hub, "onClickedSearch");
        ASSERT_NE(search, nullptr) << "no search button";
        const int32_t gold = ResourceMgr::instance()->gold();
        touches.tap(1, centreOf(search));
        frames->step();
        EXPECT_EQ(ResourceMgr::instance()->gold(), gold - kSearchPrice);
        enterSeeded<CombatScene>();

        NetWriter paid("NET_SIC_get_enemy_data", 20);
        paid.u32At(12, kGoldStorage);
        paid.u32At(16, kSearchPrice);
        const auto requests = world.server().requests();
        EXPECT_EQ(std::count(requests.begin(), requests.end(), paid.bytes()), 1);
        EXPECT_EQ(world.opponentPartsAsked(), (std::vector<uint32_t>{1, 4, 2, 8, 5}));
        EXPECT_EQ(world.buildings().at(kGoldStorage).gold,
                  static_cast<uint32_t>(gold - kSearchPrice));
    }
};

// The attack screen shows the neighbour's village whole: every building (walls and the one
// under upgrade among them), ground item and animal has its unit, under her name.
TEST_F(SampleRoadBattle, TheBattleButtonSearchesAndTheCloudsLeadIntoTheAttack) {
    playToTheVillage(false);
    RoadRule rule(sandbox);
    rule.expectKept("the village");
    playToTheAttack(rule);
    expectScreen("attack");
    rule.expectKept("the attack");

    CombatView* view = runningAttack();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->phase(), CombatView::kPreparing);
    EXPECT_EQ(view->opponent().name, kNeighbourName);
    std::vector<uint32_t> placed;
    for (const auto& [unit, record] : view->buildingRecords()) placed.push_back(record.id);
    std::sort(placed.begin(), placed.end());
    std::vector<uint32_t> sent;
    for (const s_building_info& record : view->opponent().buildings) sent.push_back(record.id);
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent.size(), neighbourCount(NeighbourRecords::Buildings));
    EXPECT_EQ(placed, sent);
    EXPECT_EQ(view->groundItemRecords().size(), neighbourCount(NeighbourRecords::Plants));
    EXPECT_EQ(view->animalRecords().size(), neighbourCount(NeighbourRecords::Animals));

    // The figures of the resource rows, at their widest, stand clear of each row's fill bar
    // whether it is empty, half full or full.
    BattleZeroLayer* hud = view->hud();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->fillBar(0), nullptr);
    CCNode* rows = hud->fillBar(0)->getParent()->getParent();
    std::vector<CCLabelTTF*> figures;
    for (CCObject* child : *rows->getChildren())
        if (auto* label = dynamic_cast<CCLabelTTF*>(child)) figures.push_back(label);
    ASSERT_FALSE(figures.empty());
    for (CCLabelTTF* label : figures) label->setString("8888888");
    for (int resource = 0; resource < 3; ++resource) {
        CCProgressTimer* bar = hud->fillBar(resource);
        ASSERT_NE(bar, nullptr);
        for (float fill : {0.0f, 50.0f, 100.0f}) {
            bar->setPercentage(fill);
            for (CCLabelTTF* label : figures)
                EXPECT_FALSE(
                    nodeBoxes::overlap(nodeBoxes::worldBox(label), nodeBoxes::drawnBox(bar)))
                    << "bar " << resource << " at " << fill << " %";
        }
    }
}

// The HUD's first hero button chooses the ranger; a tap on an open cell of the map above the
// HUD's band brings her onto the field and starts the fight.
TEST_F(SampleRoadBattle, AHeroButtonAndATapOnTheMapBringTheHeroOntoTheField) {
    playToTheVillage(false);
    RoadRule rule(sandbox);
    playToTheAttack(rule);
    CombatView* view = runningAttack();
    ASSERT_NE(view, nullptr);
    BattleZeroLayer* hud = view->hud();
    ASSERT_NE(hud, nullptr);
    ASSERT_FALSE(hud->armyButtons().empty());
    TouchInjector touches(glView);
    touches.tap(1, centreOf(hud->armyButtons()[0]->getControl()));
    frames->step();
    ASSERT_EQ(view->selectedEntry, 0);

    // An open cell whose middle shows between the HUD's band and the top of the screen.
    std::optional<CCPoint> open;
    const int32_t half = cc_engine::kBuildingCellSize / 2;
    for (int32_t y = 0; y < cc_engine::kBuildingGridSize && !open; ++y)
        for (int32_t x = 0; x < cc_engine::kBuildingGridSize && !open; ++x) {
            const CCPoint at = view->sceneView()->mapToWorld(
                {x * cc_engine::kBuildingCellSize + half, y * cc_engine::kBuildingCellSize + half});
            if (at.x < 100 || at.x > 700 || at.y < 220 || at.y > 560) continue;
            const cc_engine::cc_point<int32_t> cell =
                cc_engine::cc_game::world_to_cell(view->sceneView()->worldToMap(at));
            if (view->isDeployable(cell)) open = at;
        }
    ASSERT_TRUE(open.has_value()) << "no open cell on the screen";
    touches.tap(1, *open);
    auto heroOnField = [view] {
        for (const auto& [id, unit] : view->world().map().units())
            if (unit->team() == 1 && unit->info().type == cc_engine::kUnitKindHero) return true;
        return false;
    };
    ASSERT_TRUE(frames->stepUntil(heroOnField));
    EXPECT_EQ(view->phase(), CombatView::kFighting);
    frames->step(kSettleFrames);
    expectScreen("fight");
}

// The fight starts after the 30 s of preparation; with every defender but the walls fallen it
// ends at tick 0; 2 s later the server gets the end, settles the battle, and the result popup's
// way home leads back into the village, whose storages the settlement left as the search paid
// them.
TEST_F(SampleRoadBattle, AnAttackWithoutDefendersEndsIsSettledAndLeadsHome) {
    playToTheVillage(false);
    RoadRule rule(sandbox);
    playToTheAttack(rule);
    CombatView* view = runningAttack();
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < kPreparationFrames && view->phase() == CombatView::kPreparing; ++i)
        frames->stepBy(kTickSeconds);
    ASSERT_EQ(view->phase(), CombatView::kFighting);
    for (const auto& [id, unit] : view->world().map().units())
        if (unit->team() == 2 && unit->info().type != cc_engine::kUnitKindWall) unit->set_hp(0);
    frames->stepBy(kTickSeconds);
    EXPECT_EQ(view->phase(), CombatView::kFinished);
    for (int i = 0; i < kEndFrames && view->phase() != CombatView::kEnded; ++i)
        frames->stepBy(kTickSeconds);
    ASSERT_EQ(view->phase(), CombatView::kEnded);
    BattleResultLayer* result = view->resultLayer();
    ASSERT_NE(result, nullptr);

    ASSERT_TRUE(frames->stepUntil([] { return PlayerState::instance()->settled != 0; }));
    EXPECT_EQ(view->record().endTick, 0);
    EXPECT_EQ(world.battleEnds(), (std::vector<LoopbackGameWorld::BattleProof>{
                                      {0, static_cast<uint32_t>(view->record().endChecksum)}}));
    EXPECT_TRUE(world.heartbeats().empty());
    frames->step(kSettleFrames);
    rule.expectKept("the result");

    // Saved once the server settled it: its button greys and the server keeps the replay.
    TouchInjector touches(glView);
    CCControl* save = controlCalling(result, result, "onSave");
    ASSERT_NE(save, nullptr) << "no save button";
    ASSERT_TRUE(nodeBoxes::shown(save)) << "the save waits for the settlement";
    touches.tap(1, centreOf(save));
    frames->step(kSettleFrames);
    EXPECT_TRUE(result->saved());
    expectScreen("result");

    CCControl* home = controlCalling(result, result, "c_Btn_xinglvse1");
    ASSERT_NE(home, nullptr) << "no way home";
    touches.tap(1, centreOf(home));
    ASSERT_TRUE(frames->stepUntil([this] { return showing<GameScene>(); }));
    frames->step(kSettleFrames);
    expectSameVillage(world);
    rule.expectKept("back home");

    // The record list from the HUD: the defence page first, then the saved attack, whose play
    // fetches the neighbour's village and replays the battle.
    ASSERT_TRUE(frames->stepUntil([] {
        return BattleRecordDownload::instance()->attackRecords().size() == 1;
    })) << "the saved attack is fetched on the way home";
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    CCControl* mail = controlCalling(hud, hud, "mOnClickedMail");
    ASSERT_NE(mail, nullptr);
    touches.tap(1, centreOf(mail));
    ASSERT_TRUE(
        frames->stepUntil([] { return sharedBattleRecords && sharedBattleRecords->isRunning(); }));
    BattleRecordLayer* list = sharedBattleRecords;
    EXPECT_TRUE(list->defenceShown());
    CCControl* attacks = controlCalling(list, list, "onAttackPage");
    ASSERT_NE(attacks, nullptr);
    touches.tap(1, centreOf(attacks));
    frames->step(kSettleFrames);
    ASSERT_EQ(list->attackRows().size(), 1u);
    expectScreen("records");
    std::vector<nodeBoxes::ShownText> listTexts;
    nodeBoxes::collectTexts(list, listTexts);
    EXPECT_EQ(numberCaptions::bareFigures(listTexts), std::vector<std::string>());

    RecordSlot* row = list->attackRows()[0];
    CCControl* play = controlCalling(row, row, "onClickedPlay");
    ASSERT_NE(play, nullptr);
    touches.tap(1, centreOf(play));
    ASSERT_TRUE(frames->stepUntil([this] { return showing<ReplayScene>(); }));
    for (int i = 0; i < kReplayFrames; ++i) frames->stepBy(kTickSeconds);
    expectScreen("replay");
}

// The road of the own channel (channel 0): the own-platform login instead of the server
// choice, its guest being the device the sample configuration names, whom the loopback login
// server knows on the own platform too.
class SampleRoadOwnChannel : public SampleRoad {
protected:
    void SetUp() override {
        SampleRoad::SetUp();
        AccountPlatform::instance()->setChannelId(0);
        login.acceptToken(std::to_string(static_cast<int32_t>(hashName(kPlatformUser))));
    }
    void TearDown() override {
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        SampleRoad::TearDown();
    }
    ZVLoginLayer* ownLogin() const { return findInTree<ZVLoginLayer>(director->getRunningScene()); }
    // From the start to the loading screen through the own-platform login, entered as the
    // device's guest; its screen compared with its picture.
    void playToTheLoading() {
        playToTheLogin();
        touches->tap(2, kEnterButton);
        frames->step();
        ASSERT_TRUE(showing<SynScene>());
        EXPECT_EQ(CCUserDefault::sharedUserDefault()->getStringForKey("ZVGUID", ""),
                  std::to_string(static_cast<int32_t>(hashName(kPlatformUser))));
    }
    // From the start to the own-platform login, its board closed and its screen compared with
    // its picture.
    void playToTheLogin() {
        ASSERT_TRUE(application.applicationDidFinishLaunching());
        followTestDirector(director);
        frames->step(60);
        expectScreen("logo");
        ASSERT_TRUE(frames->stepUntil([this] {
            ZVLoginLayer* own = ownLogin();
            return own && own->parsed();
        }));
        frames->step(30);
        touches.emplace(glView);
        touches->tap(1, kCloseBoardButton);
        frames->step(30);  // the board has closed
        std::vector<std::string> missing;
        collectMissingTexts(director->getRunningScene(), missing);
        EXPECT_EQ(missing, std::vector<std::string>());
        expectScreen("login_own");
    }
    std::optional<TouchInjector> touches;
};

// The popup of the class in the running scene once it shows, or null when it never came.
template <class Popup>
Popup* awaitShownInScene(FrameStepper& frames) {
    Popup* popup = nullptr;
    frames.stepUntil([&] {
        popup = findInTree<Popup>(CCDirector::sharedDirector()->getRunningScene());
        return popup && popup->isVisible();
    });
    return popup;
}

// The own-platform login's other screens: the account popup, where an own-platform account
// signs in, and the server list. In the village, the settings' platform button opens the account
// menu of the own channel, whose entries open the bind, switch and rename forms; its help and
// notice board open, and its forum and customer service say why nothing opens.
TEST_F(SampleRoadOwnChannel, TheLoginsAccountPopupAndServerListAndTheVillagesAccountMenuOpen) {
    playToTheLogin();
    RoadRule rule(sandbox);
    ZVLoginLayer* own = ownLogin();
    ASSERT_NE(own, nullptr);
    CCControl* account = controlCalling(own, own, "onOld");
    ASSERT_NE(account, nullptr);
    touches->tap(2, centreOf(account));
    auto* signIn = awaitShownInScene<PopLoginLayer>(*frames);
    ASSERT_NE(signIn, nullptr);
    frames->step(kSettleFrames);
    rule.expectKept("the account popup");
    expectScreen("login_account");
    touches->tap(3, centreOf(controlCalling(signIn, signIn, "onClose")));
    frames->step(kSettleFrames);
    EXPECT_EQ(findInTree<PopLoginLayer>(director->getRunningScene()), nullptr);

    touches->tap(4, centreOf(controlCalling(own, own, "onSelServer")));
    auto* servers = awaitShownInScene<ServerListLayer>(*frames);
    ASSERT_NE(servers, nullptr);
    frames->step(kSettleFrames);
    rule.expectKept("the server list");
    expectScreen("login_servers");
    servers->close();
    frames->step(kSettleFrames);

    touches->tap(5, kEnterButton);
    enterSeeded<GameScene>();
    // The notice board's picture is taken a fixed time after the village entered, however long
    // its page took to come.
    constexpr double kBoardPictureSeconds = 12.0;
    const double entered = frames->now();
    rule.expectKept("the village");
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    touches->tap(6, centreOf(controlCalling(hud, hud, "onClickedGameSetting")));
    auto* settings = awaitPopup<GameSettingLayer>(*frames, "GameSettingLayer");
    ASSERT_NE(settings, nullptr);
    frames->step(kSettleFrames);
    CCControl* platform = controlCalling(settings, settings, "onPlatform");
    ASSERT_NE(platform, nullptr);
    ASSERT_TRUE(nodeBoxes::shown(platform));
    touches->tap(7, centreOf(platform));
    auto* menu = awaitPopup<AccoutMenuLayer>(*frames, "AccoutMenuLayer");
    ASSERT_NE(menu, nullptr);
    frames->step(kSettleFrames);
    rule.expectKept("the account menu");
    expectScreen("account_menu");

    // Each entry's form over the menu, closed again.
    const struct {
        const char* handler;
        const char* popup;
        const char* picture;  // null: the same form is pictured by another test
    } entries[] = {{"onBM", "InputLayer", nullptr},
                   {"onLogout", "InputLayer", "account_switch"},
                   {"onChangeName", "ChangeNameLayer", "change_name"}};
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.handler);
        CCControl* button = controlCalling(menu, menu, entry.handler);
        ASSERT_NE(button, nullptr);
        touches->tap(8, centreOf(button));
        auto* form = awaitPopup<PopLayer>(*frames, entry.popup);
        ASSERT_NE(form, nullptr);
        frames->step(kSettleFrames);
        rule.expectKept(entry.handler);
        if (entry.picture) expectScreen(entry.picture);
        // No platform names the player in the own channel: the rename proposes no name, and
        // what is typed shows in its box.
        if (auto* rename = dynamic_cast<ChangeNameLayer*>(form)) {
            CursorTextBox* box = rename->nameBox();
            EXPECT_EQ(box->realText(), "");
            const std::string typed = "Rider7";
            CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(typed.data(),
                                                                    static_cast<int>(typed.size()));
            EXPECT_EQ(box->realText(), typed);
            frames->step(kSettleFrames);
            expectScreen("change_name_typed");
        }
        form->close();
        frames->step(kSettleFrames);
    }
    menu->close();
    frames->step(kSettleFrames);

    // The settings' other screens, each from the HUD's settings button, which closes the panel
    // behind them: the help (whose manual address no server here answers) and the notice board,
    // whose page the list server serves.
    const struct {
        const char* handler;
        const char* popup;
        bool page;  // its picture waits for its page
        const char* picture;
    } screens[] = {{"onHelp", "GameSettingHelp", false, "settings_help"},
                   {"onPlacard", "CallboardLayer", true, "settings_board"}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.handler);
        touches->tap(9, centreOf(controlCalling(hud, hud, "onClickedGameSetting")));
        settings = awaitPopup<GameSettingLayer>(*frames, "GameSettingLayer");
        ASSERT_NE(settings, nullptr);
        frames->step(kSettleFrames);
        CCControl* button = controlCalling(settings, settings, screen.handler);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(nodeBoxes::shown(button));
        touches->tap(10, centreOf(button));
        PopLayer* shown = nullptr;
        ASSERT_TRUE(frames->stepUntil([&] {
            shown = dynamic_cast<PopLayer*>(findPopup(screen.popup, getUIRoot()));
            return shown != nullptr;
        }));
        if (screen.page) {
            ASSERT_TRUE(frames->stepUntil([&] {
                auto* page = findInTree<WebViewLayer>(shown);
                return page && page->getBridge()->isUserInteractionEnabled();
            }));
            ASSERT_LT(frames->now() - entered, kBoardPictureSeconds) << "the page came too late";
            while (frames->now() - entered < kBoardPictureSeconds) frames->step();
        }
        frames->step(kSettleFrames);
        rule.expectKept(screen.handler);
        expectScreen(screen.picture);
        EXPECT_EQ(findPopup("GameSettingLayer", getUIRoot()), nullptr);
        shown->close();
        frames->step(kSettleFrames);
    }

    // The pages nothing here shows: the forum, which the platform has no page for, and the
    // customer service, whose page no browser takes (none starts without a display). Each
    // closes the panel and says so in the centre notice.
    const struct {
        const char* handler;
        const char* told;
    } untold[] = {{"onForum", "forum_not_available"}, {"onRecall", "page_not_opened"}};
    for (const auto& page : untold) {
        SCOPED_TRACE(page.handler);
        touches->tap(11, centreOf(controlCalling(hud, hud, "onClickedGameSetting")));
        settings = awaitPopup<GameSettingLayer>(*frames, "GameSettingLayer");
        ASSERT_NE(settings, nullptr);
        frames->step(kSettleFrames);
        CCControl* button = controlCalling(settings, settings, page.handler);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(nodeBoxes::shown(button));
        touches->tap(12, centreOf(button));
        auto* notice = findInTree<CenterNoticeLayer>(director->getRunningScene());
        ASSERT_NE(notice, nullptr);
        const std::string text = StringTable::shared().get(page.told);
        EXPECT_TRUE(frames->stepUntil([&] {
            return text == notice->noticeLabel()->getString() &&
                   notice->noticeLabel()->getOpacity() > 0;
        })) << "the player is not told: "
            << notice->noticeLabel()->getString();
        EXPECT_EQ(findPopup("GameSettingLayer", getUIRoot()), nullptr);
    }
}

TEST_F(SampleRoadOwnChannel, TheGuestSignsInOnTheOwnPlatformAndEntersTheVillage) {
    playToTheLoading();
    enterSeeded<GameScene>();
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
    EXPECT_EQ(PlayerState::instance()->loginPlayerId, world.player().playerId);
}

TEST_F(SampleRoadOwnChannel, AnAttackOnTheVillageHoldsTheLoginUntilItsRetry) {
    // The attack began 175 s before the server's time.
    const tagDWORDTime server = tagDWORDTime::fromValue(kServerTime);
    const tagDWORDTime base(2013, 1, 1, 0, 0, 0);
    tagDWORDTime attack;
    tagDWORDTime::addSeconds(attack, base, tagDWORDTime::secondsAfter(server, base) - 175);
    world.setSelectAnswer(206, attack.value());
    playToTheLoading();
    InBattleNoticeLayer* notice = nullptr;
    ASSERT_TRUE(frames->stepUntil([&] {
        notice = findInTree<InBattleNoticeLayer>(director->getRunningScene());
        return notice && notice->counting();
    }));
    EXPECT_EQ(notice->attackSeconds(), 5);
    frames->step(30);
    expectScreen("login_attack");

    world.setSelectAnswer(0);
    for (int second = 0; second < 10; ++second) frames->stepBy(1.0f);
    frames->step();
    touches->tap(3, kRetryButton);
    frames->step();
    EXPECT_FALSE(notice->isVisible());
    enterSeeded<GameScene>();
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// The HUD's social button opens the panel on the sample server's friends and notices: a row
// for each friend with unread messages and for the notices of kinds 2 and 4 (the request of
// kind 1 goes to its badge). A world-chat line typed in the panel goes to the server and comes
// back into the list.
// When the social panel's picture is taken, in seconds after the village entered.
constexpr double kSocialPictureSeconds = 8.0;

TEST_F(SampleRoad, TheSocialPanelShowsTheSampleFriendsAndEchoesAWorldChatLine) {
    playToTheVillage(false);
    // The picture is taken a fixed time after the village entered, however long the server's
    // answers took: the village behind the panel lives on frame by frame.
    const double entered = frames->now();
    SocialStore* store = SocialStore::instance();
    ASSERT_TRUE(frames->stepUntil([store] { return store->unreadCounts().size() == 2; }));
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    CCControl* button = controlCalling(hud, hud, "onClickedSocial");
    ASSERT_NE(button, nullptr);
    TouchInjector touches(glView);
    touches.tap(1, centreOf(button));
    SocialMainLayer* panel = nullptr;
    ASSERT_TRUE(frames->stepUntil([&] {
        panel = dynamic_cast<SocialMainLayer*>(findPopup("SocialMainLayer", getUIRoot()));
        return panel && panel->conversationList()->getContainer()->getChildrenCount() == 4;
    }));
    frames->step(30);
    ASSERT_LT(frames->now() - entered, kSocialPictureSeconds) << "the answers came too late";
    while (frames->now() - entered < kSocialPictureSeconds) frames->step();
    expectScreen("social");

    panel->chatBox()->beginInput();
    const std::string line = "Skal!";
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(line.data(),
                                                            static_cast<int>(line.size()));
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("\n", 1);
    ASSERT_TRUE(frames->stepUntil(
        [&] { return panel->worldChatList()->getContainer()->getChildrenCount() == 1; }));
    auto* shown = dynamic_cast<world_chat_text*>(
        panel->worldChatList()->getContainer()->getChildren()->objectAtIndex(0));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::string(shown->label()->getString()),
              "[" + PlayerState::instance()->record().name() + "]:" + line);
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// The HUD's award button shows the sample player's seven days, day 1 to claim. Its claim
// reaches the server, whose answer moves to day 2 and grants day 1's item, announced by its
// popup.
// When the award's picture is taken, in seconds after the village entered.
constexpr double kAwardPictureSeconds = 6.0;
constexpr int32_t kFirstDayItem = 101;

TEST_F(SampleRoad, TheAwardShowsTheSampleDaysAndTodaysClaimGrantsItsItem) {
    playToTheVillage(false);
    const double entered = frames->now();
    PlayerState* state = PlayerState::instance();
    ASSERT_TRUE(frames->stepUntil([state] { return state->awardDay == 1 && state->awardPending; }));
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    CCControl* button = controlCalling(hud, hud, "onClickedPrize");
    ASSERT_NE(button, nullptr);
    TouchInjector touches(glView);
    touches.tap(1, centreOf(button));
    auto* prize = awaitPopup<EnterPrizeLayer>(*frames, "EnterPrizeLayer");
    ASSERT_NE(prize, nullptr);
    ASSERT_LT(frames->now() - entered, kAwardPictureSeconds) << "the answers came too late";
    while (frames->now() - entered < kAwardPictureSeconds) frames->step();
    expectScreen("award");

    const auto held = [] {
        const BagEntry* entry = ItemManager::instance()->findItem(kFirstDayItem);
        return entry ? entry->count : 0;
    };
    const int32_t before = held();
    CCControl* claim = controlCalling(prize, prize, "g1");
    ASSERT_NE(claim, nullptr);
    touches.tap(1, centreOf(claim));
    auto* gained = awaitPopup<GainItemLayer>(*frames, "GainItemLayer");
    ASSERT_NE(gained, nullptr);
    EXPECT_EQ(gained->itemId(), kFirstDayItem);
    EXPECT_TRUE(gained->isVisible());
    EXPECT_EQ(state->awardDay, 2);
    EXPECT_EQ(state->awardPending, 0);
    EXPECT_EQ(held(), before + 1);
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// On the social panel's friend page a tap on a sample friend's row opens the friend menu beside
// the finger; its chat button opens the chat on the friend's stored lines. A line typed there
// reaches the server, which answers with one line of the friend's.
TEST_F(SampleRoad, AFriendsRowLeadsThroughTheMenuToTheChat) {
    // The village shows faintly through the chat window: its picture too is taken a fixed time
    // after the village entered.
    constexpr double kChatPictureSeconds = 10.0;
    playToTheVillage(false);
    const double entered = frames->now();
    SocialStore* store = SocialStore::instance();
    ASSERT_TRUE(frames->stepUntil([store] {
        return store->messagesOf(501).size() == 2 && store->messagesOf(502).size() == 1;
    }));
    TouchInjector touches(glView);
    SocialMainLayer* panel = openSocialPanel(*frames, touches, 1, 2);
    ASSERT_NE(panel, nullptr);
    panel->onFriend(nullptr, 0);
    frames->step();
    // Freya's row, the second: the first sits above the list's view.
    auto* freya = dynamic_cast<FriendButton*>(
        panel->friendList()->getContainer()->getChildren()->objectAtIndex(1));
    ASSERT_NE(freya, nullptr);
    ASSERT_EQ(freya->friendId(), 502u);
    touches.tap(2, centreOf(freya->mainButton()));
    FriendMenuLayer* menu = nullptr;
    ASSERT_TRUE(frames->stepUntil([&] {
        menu = dynamic_cast<FriendMenuLayer*>(findPopup("FriendMenuLayer", getUIRoot()));
        return menu != nullptr;
    }));
    EXPECT_EQ(menu->friendId(), 502u);
    frames->step(10);
    touches.tap(3, centreOf(controlCalling(menu, menu, "onClickedSee")));
    FreindChatLayer* chat = nullptr;
    ASSERT_TRUE(frames->stepUntil([&] {
        chat = dynamic_cast<FreindChatLayer*>(findPopup("FreindChatLayer", getUIRoot()));
        return chat && chat->isVisible();
    }));
    EXPECT_EQ(findPopup("FriendMenuLayer", getUIRoot()), nullptr);
    EXPECT_FALSE(panel->isVisible());
    CCNode* rows = chat->messageView()->getContainer();
    EXPECT_EQ(rows->getChildrenCount(), 1u);
    frames->step(30);
    ASSERT_LT(frames->now() - entered, kChatPictureSeconds) << "the answers came too late";
    while (frames->now() - entered < kChatPictureSeconds) frames->step();
    expectScreen("chat");

    chat->textBox()->beginInput();
    const std::string line = "Skal, Freya!";
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(line.data(),
                                                            static_cast<int>(line.size()));
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("\n", 1);
    EXPECT_EQ(rows->getChildrenCount(), 2u) << "the line shows at once";
    ASSERT_TRUE(frames->stepUntil([&] { return rows->getChildrenCount() == 3; }));
    auto* answer = dynamic_cast<FriendChatTextOne*>(rows->getChildren()->objectAtIndex(2));
    ASSERT_NE(answer, nullptr);
    EXPECT_STREQ(answer->text()->getString(), "Gladly!");
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// The social panel's add button opens the search on the sample server's recommended players.
// Back on the panel, the request list holds Ivar's pending request; accepting it makes him a
// friend at the server, which sends his record with the others', and in the panel's friend list,
// from which he is visited as himself, in a village of his own.
TEST_F(SampleRoad, TheAddButtonFindsTheSamplePlayersAndAnAcceptedRequestMakesAFriend) {
    // When the search's picture is taken, in seconds after the village entered.
    constexpr double kAddFriendPictureSeconds = 8.0;
    constexpr uint32_t kIvar = 601;
    playToTheVillage(false);
    const double entered = frames->now();
    SocialStore* store = SocialStore::instance();
    TouchInjector touches(glView);
    SocialMainLayer* panel = openSocialPanel(
        *frames, touches, 1, 2, [store] { return store->serverMessages().size() == 3; });
    ASSERT_NE(panel, nullptr);
    frames->step(10);
    touches.tap(2, centreOf(controlCalling(panel, panel, "onAddFriend")));
    auto* search = awaitPopup<AddFriendLayer>(*frames, "AddFriendLayer");
    ASSERT_NE(search, nullptr);
    CCNode* found = search->list()->getContainer();
    ASSERT_TRUE(frames->stepUntil([&] { return found->getChildrenCount() == 3; }));
    EXPECT_FALSE(panel->isVisible());
    const char* const names[] = {"Ivar", "Ragna", "Sigrid"};
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_STREQ(static_cast<AddFriendButton*>(found->getChildren()->objectAtIndex(i))
                         ->name()
                         ->getString(),
                     names[i]);
    ASSERT_LT(frames->now() - entered, kAddFriendPictureSeconds) << "the answers came too late";
    while (frames->now() - entered < kAddFriendPictureSeconds) frames->step();
    expectScreen("add_friend");

    touches.tap(3, centreOf(controlCalling(search, search, "mOnClickedHome")));
    ASSERT_TRUE(frames->stepUntil([&] { return panel->isVisible(); }));
    EXPECT_EQ(findPopup("AddFriendLayer", getUIRoot()), nullptr);
    frames->step(10);
    touches.tap(4, centreOf(controlCalling(panel, panel, "new_friend")));
    auto* requests = awaitPopup<NewFriendLayer>(*frames, "NewFriendLayer");
    ASSERT_NE(requests, nullptr);
    CCNode* rows = requests->list()->getContainer();
    ASSERT_EQ(rows->getChildrenCount(), 1u);
    auto* ivar = static_cast<NewFriendButton*>(rows->getChildren()->objectAtIndex(0));
    EXPECT_EQ(ivar->requesterId(), kIvar);
    frames->step(10);
    touches.tap(5, centreOf(controlCalling(ivar, ivar, "click_add")));
    ASSERT_TRUE(frames->stepUntil([&] {
        const std::vector<uint32_t> friends = world.friendIds();
        return store->isFriend(kIvar) && std::count(friends.begin(), friends.end(), kIvar) == 1;
    }));
    EXPECT_NE(store->findFriend(kIvar), nullptr);
    EXPECT_EQ(rows->getChildrenCount(), 1u) << "an accepted request stays, without its button";
    // The panel, hidden behind the requests, makes its rows once it shows again.
    touches.tap(6, centreOf(controlCalling(requests, requests, "mOnClickedHome")));
    ASSERT_TRUE(frames->stepUntil([&] {
        return panel->isVisible() && panel->friendList()->getContainer()->getChildrenCount() == 3;
    }));
    frames->step(kSettleFrames);
    EXPECT_EQ(askToVisitFromHisRow(*frames, touches, panel, kIvar), "Ivar");
    ASSERT_TRUE(frames->stepUntil([this] { return showing<VisitScene>(); }));
    EXPECT_NE(expectVisitedAsHimself(kIvar, "Ivar"), strangersVillage(world.player().playerId));
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// The sample newcomer, whose guide has yet to run.
class SampleRoadNewcomer : public SampleRoad {
protected:
    SampleRoadNewcomer() : SampleRoad("newcomer") {}
    static std::string currentScript() {
        const auto& chains = InstructionSystem::instance()->chains();
        return chains.empty() ? "" : chains.back().currentScript;
    }
};

TEST_F(SampleRoadNewcomer, TheGuideStartsAndTheStepItMarkedIsSkippedAtTheNextLogin) {
    playToTheVillage(false);
    // "main" marks its first step on the server, then its aside waits for a tap.
    ASSERT_TRUE(frames->stepUntil([this] { return world.player().guide == 0x04; }));
    EXPECT_EQ(currentScript(), "main");
    EXPECT_EQ(InstructionSystem::instance()->state(), InstructionSystem::kRunning);

    showSynchronization(SynchronizationLayer::kLogin, 0);
    frames->step();
    ASSERT_TRUE(frames->stepUntil([this] { return showing<SynScene>(); }));
    enterSeeded<GameScene>();
    EXPECT_EQ(PlayerState::instance()->guideFlags(), 0x04);
    EXPECT_EQ(currentScript(), "main-upgrade") << "main tests the mark and is skipped";
}

// The guide's dialogue speaks over the dimmed village; a tap on each of its asides leads to the
// first pointer, at the lobby. A tap on another building is held from the village; a tap on the
// lobby reaches it, and the guide moves on to point at the menu's upgrade button, which opens
// the lobby's upgrade panel.
TEST_F(SampleRoadNewcomer, TheGuideSpeaksThenPointsAtTheLobbyAndHoldsTapsElsewhere) {
    constexpr int32_t kGoldMineId = 3;
    playToTheVillage(false);
    ASSERT_TRUE(frames->stepUntil([this] { return world.player().guide == 0x04; }));
    auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
    ASSERT_NE(scene, nullptr);
    GameView* village = scene->getView();
    frames->step(70);  // the dark layer has faded in
    expectScreen("guide");

    TouchInjector touches(glView);
    for (int aside = 0; aside < 2; ++aside) {
        touches.tap(1, CCPoint(512, 600));
        frames->step(2);
    }
    ASSERT_TRUE(frames->stepUntil([] { return currentScript() == "main-upgrade"; }));
    ASSERT_NE(dynamic_cast<UnitMask*>(InstructionSystem::instance()->currentAction()), nullptr);
    auto pictureCentre = [&](int32_t buildingId) {
        UnitView* unit = village->sceneView()->findUnitView(village->unitOfBuilding(buildingId));
        auto* picture = static_cast<CCNode*>(unit->body()->getChildren()->objectAtIndex(0));
        const CCRect box = nodeBoxes::worldBox(picture);
        return CCPoint(box.getMidX(), box.getMidY());
    };
    touches.tap(2, pictureCentre(kGoldMineId));
    frames->step(30);
    BuildingMenuLayer* menu = village->buildingMenu();
    EXPECT_TRUE(!menu || !menu->isVisible() || menu->currentBuilding() != kGoldMineId)
        << "held from the gold mine";
    menu = tapBuilding(village, kLobbyId, touches, *frames);
    ASSERT_NE(menu, nullptr);
    expectScreen("guide_lobby");
    // The lobby chosen, the guide moves on to point at the menu's upgrade button.
    ASSERT_TRUE(frames->stepUntil([] {
        return dynamic_cast<UIMask*>(InstructionSystem::instance()->currentAction()) != nullptr;
    }));
    frames->step(kSettleFrames);
    expectScreen("guide_upgrade");

    // The pointed upgrade button opens the lobby's upgrade panel, and the guide points at its
    // button (which the newcomer's gold pays).
    ASSERT_TRUE(menu->shows(BuildingMenuLayer::kUpgrade));
    touches.tap(3, menuButtonCentre(menu, BuildingMenuLayer::kUpgrade));
    auto* panel = awaitPopup<LobbyUpgradeLayer>(*frames, "LobbyUpgradeLayer");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(frames->stepUntil([] {
        const auto* mask = dynamic_cast<UIMask*>(InstructionSystem::instance()->currentAction());
        return mask && mask->target == "dtsj_ok";
    }));
    frames->step(kSettleFrames);
    expectScreen("guide_panel");
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// A tap on the research lab shows its menu; its function button opens the research panel with
// its six slots: each shows its own soldier with the gold coin beside its cost, and a type the
// armory has not unlocked shows none. An unlocked slot's detail launches the research, paid in
// gold on both sides, and every slot stays as it was shown; finishing it now pays diamonds, and
// the server's soldier levels and the game's agree.
TEST_F(SampleRoad, TheResearchLabsPanelLaunchesAResearchTheServerKeeps) {
    constexpr int32_t kLabId = 30;
    constexpr int32_t kArcher = 1;
    playToTheVillage(false);
    auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
    ASSERT_NE(scene, nullptr);
    GameView* village = scene->getView();
    TouchInjector touches(glView);
    BuildingMenuLayer* menu = tapBuilding(village, kLabId, touches, *frames);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->shows(BuildingMenuLayer::kFunction));
    touches.tap(2, menuButtonCentre(menu, BuildingMenuLayer::kFunction));
    frames->step(30);  // the panel has popped in
    auto* panel = dynamic_cast<SoldierUpgradeLayer*>(findPopup("SoldierUpgradeLayer", village));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->labId(), kLabId);
    for (int type = 0; type < SoldierUpgradeLayer::kSlotCount; ++type)
        EXPECT_NE(panel->slot(type), nullptr) << type;
    std::vector<nodeBoxes::ShownText> panelTexts;
    nodeBoxes::collectTexts(panel, panelTexts);
    EXPECT_EQ(nodeBoxes::readingFaults(panelTexts), std::vector<std::string>());
    EXPECT_EQ(numberCaptions::bareFigures(panelTexts), std::vector<std::string>());
    // Its title stands over the slots.
    float slotsTop = 0;
    for (int type = 0; type < SoldierUpgradeLayer::kSlotCount; ++type)
        slotsTop = std::max(slotsTop, nodeBoxes::worldBox(panel->slot(type)).getMaxY());
    EXPECT_TRUE(std::any_of(panelTexts.begin(), panelTexts.end(),
                            [slotsTop](const nodeBoxes::ShownText& text) {
                                return numberCaptions::namesSomething(text.text) &&
                                       text.box.getMinY() >= slotsTop;
                            }))
        << "no title over the slots";
    expectScreen("research");
    CCSpriteFrameCache* frameCache = CCSpriteFrameCache::sharedSpriteFrameCache();
    const auto textureOf = [frameCache](const std::string& name) -> CCTexture2D* {
        CCSpriteFrame* frame = frameCache->spriteFrameByName(name.c_str());
        return frame ? frame->getTexture() : nullptr;
    };
    CCTexture2D* coin = textureOf(UIHelpers::resourceIconPath(ResourceMgr::kGold, 4));
    ASSERT_NE(coin, nullptr);
    for (int type = 0; type < SoldierUpgradeLayer::kSlotCount; ++type) {
        SCOPED_TRACE("soldier " + std::to_string(type));
        SoldierUpBtn* slot = panel->slot(type);
        const SoldierInfo* soldier = SoldierData::instance()->find(type);
        ASSERT_NE(soldier, nullptr) << "the pack has no such soldier";
        const bool locked =
            SoldierUpManager::instance()->researchState(type) == SoldierUpManager::kLocked;
        EXPECT_EQ(slot->isVisible(), !locked);
        if (locked) continue;
        EXPECT_EQ(slot->icon()->getTexture(), textureOf(soldier->pic_name + "1.png"));
        if (!slot->costPad()->isVisible()) continue;
        bool coinShown = false;
        for (CCObject* child : *slot->costPad()->getChildren())
            if (auto* sprite = dynamic_cast<CCSprite*>(child))
                coinShown = coinShown || (sprite->isVisible() && sprite->getTexture() == coin);
        EXPECT_TRUE(coinShown) << "a cost without its coin";
    }
    std::vector<bool> shownSlots;
    for (int type = 0; type < SoldierUpgradeLayer::kSlotCount; ++type)
        shownSlots.push_back(panel->slot(type)->isVisible());

    const int32_t gold = ResourceMgr::instance()->gold();
    touches.tap(3, centreOf(panel->slot(kArcher)->getControl()));
    frames->step(30);
    auto* detail = dynamic_cast<SoldierUpInfoLayer*>(findPopup("SoldierUpInfoLayer", village));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->soldierType(), kArcher);
    std::vector<nodeBoxes::ShownText> detailTexts;
    nodeBoxes::collectTexts(detail, detailTexts);
    EXPECT_EQ(numberCaptions::bareFigures(detailTexts), std::vector<std::string>());
    touches.tap(4, centreOf(detail->launchButton()->getControl()));
    const auto asked = [this](const char* request) {
        return frames->stepUntil([this, request] {
            for (uint32_t id : world.requestIds())
                if (id == messageId(request)) return true;
            return false;
        });
    };
    ASSERT_TRUE(asked("NET_SIC_uplevel_privates_research"));
    frames->step(5);
    EXPECT_EQ(findPopup("SoldierUpInfoLayer", village), nullptr);
    EXPECT_TRUE(panel->finishNowPad()->isVisible()) << "the research runs";
    std::vector<nodeBoxes::ShownText> runningTexts;
    nodeBoxes::collectTexts(panel, runningTexts);
    EXPECT_EQ(numberCaptions::bareFigures(runningTexts), std::vector<std::string>());
    // The locked slots stay hidden and the others shown.
    for (int type = 0; type < SoldierUpgradeLayer::kSlotCount; ++type)
        EXPECT_EQ(panel->slot(type)->isVisible(), shownSlots[static_cast<size_t>(type)]) << type;
    EXPECT_EQ(ResourceMgr::instance()->gold(), gold - 800);
    expectSameVillage(world);

    const int32_t diamonds = PlayerState::instance()->record().diamonds();
    touches.tap(5, centreOf(panel->finishNowButton()));
    frames->step();
    auto* box = dynamic_cast<FinishNowLayer*>(findPopup("FinishNowLayer", village));
    ASSERT_NE(box, nullptr);
    const int32_t price = box->cost();
    touches.tap(6, centreOf(box->okButton()));
    ASSERT_TRUE(asked("NET_SIC_uplevel_privates_research_end"));
    frames->step(5);
    EXPECT_FALSE(panel->finishNowPad()->isVisible());
    EXPECT_EQ(SoldierUpManager::instance()->soldierLevel(kArcher), 2);
    EXPECT_EQ(world.player().soldierLevels.at(kArcher), 2);
    EXPECT_EQ(PlayerState::instance()->record().diamonds(), diamonds - price);
    EXPECT_EQ(world.player().diamonds, diamonds - price);
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// ---- The lobby's level pages and the ornament ----

// The texts shown under the node.
std::vector<std::string> shownTexts(CCNode* node) {
    std::vector<nodeBoxes::ShownText> shown;
    nodeBoxes::collectTexts(node, shown);
    std::vector<std::string> texts;
    for (const nodeBoxes::ShownText& text : shown) texts.push_back(text.text);
    return texts;
}

// The sample lobby (level 5, growing to 6): its menu's information button opens the page of
// level 5 in place of its panel. The page steps to level 6 and back, and closes.
TEST_F(SampleRoad, TheLobbysInformationShowsWhatItsLevelBrings) {
    playToTheVillage(false);
    RoadRule rule(sandbox);
    TouchInjector touches(glView);
    auto* pages = openFromBuildingMenu<LobbyUpgradeSuccessLayer>(
        *frames, touches, kLobbyId, BuildingMenuLayer::kInfo, "LobbyUpgradeSuccessLayer");
    ASSERT_NE(pages, nullptr);
    frames->step(kSettleFrames);  // popped in
    EXPECT_EQ(pages->level(), 5);
    std::vector<nodeBoxes::ShownText> texts;
    nodeBoxes::collectTexts(pages, texts);
    EXPECT_EQ(nodeBoxes::readingFaults(texts), std::vector<std::string>());
    expectScreen("lobby_success");
    rule.expectKept("the lobby's level page");

    const struct {
        const char* button;
        int32_t level;
    } steps[] = {{"Next", 6}, {"Before", 5}};
    for (const auto& step : steps) {
        CCControl* button = controlCalling(pages, pages, step.button);
        ASSERT_NE(button, nullptr) << step.button;
        touches.tap(3, centreOf(button));
        frames->step();
        EXPECT_EQ(pages->level(), step.level) << step.button;
    }
    CCControl* close = controlCalling(pages, pages, "mOnClickedClose");
    ASSERT_NE(close, nullptr);
    touches.tap(4, centreOf(close));
    frames->step(kSettleFrames);
    EXPECT_EQ(findPopup("LobbyUpgradeSuccessLayer", getUIRoot()), nullptr);
    rule.expectKept("the page closed");
}

// The sample village's lettered ornament (showing A): its menu offers the sale and the change.
// The change opens the grid of the 26 letters, whose C gives the ornament its new letter on
// both sides; the sale box shows the ornament's price in gold, and its OK sells it: it leaves
// the village on both sides.
TEST_F(SampleRoad, TheOrnamentTakesANewLetterAndIsSold) {
    constexpr int32_t kOrnamentId = 31;
    constexpr int32_t kLettered = 100;
    constexpr int16_t kLetterC = 2;
    // The sale box's picture is taken a fixed time after the village entered, however long the
    // server took to answer the new letter.
    constexpr double kSalePictureSeconds = 6.0;
    playToTheVillage(false);
    const double entered = frames->now();
    RoadRule rule(sandbox);
    auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
    ASSERT_NE(scene, nullptr);
    GameView* village = scene->getView();
    TouchInjector touches(glView);
    BuildingMenuLayer* menu = tapBuilding(village, kOrnamentId, touches, *frames);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->shows(BuildingMenuLayer::kOrnamentChange));
    ASSERT_TRUE(menu->shows(BuildingMenuLayer::kOrnamentSell));
    rule.expectKept("the ornament's menu");

    touches.tap(2, menuButtonCentre(menu, BuildingMenuLayer::kOrnamentChange));
    auto* grid = awaitPopup<OrnamentGoodsSelect>(*frames, "OrnamentGoodsSelect");
    ASSERT_NE(grid, nullptr);
    frames->step(kSettleFrames);
    std::vector<OrnamentFontBtn*> cells;
    collectInTree(grid, cells);
    ASSERT_EQ(cells.size(), 26u);
    EXPECT_EQ(shownTexts(cells.front()), std::vector<std::string>{"A"});
    EXPECT_EQ(shownTexts(cells.back()), std::vector<std::string>{"Z"});
    rule.expectKept("the letter grid");
    expectScreen("ornament_letters");
    ASSERT_EQ(shownTexts(cells[kLetterC]), std::vector<std::string>{"C"});
    touches.tap(3, centreOf(cells[kLetterC]->getControl()));
    ASSERT_TRUE(
        frames->stepUntil([&] { return world.buildings().at(kOrnamentId).variant == kLetterC; }));
    frames->step(kSettleFrames);
    EXPECT_EQ(findPopup("OrnamentGoodsSelect", getUIRoot()), nullptr);
    cc_engine::cc_unit* unit = village->unitOfBuilding(kOrnamentId);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->info().id, CombatUnitData::instance()->buildingUnitId(kLettered, 0, kLetterC))
        << "the village shows the C";
    expectSameVillage(world);
    rule.expectKept("the new letter");

    // Still selected, the ornament keeps its menu.
    ASSERT_EQ(menu->currentBuilding(), kOrnamentId);
    touches.tap(4, menuButtonCentre(menu, BuildingMenuLayer::kOrnamentSell));
    auto* sale = awaitPopup<SellOrnamentBuilding>(*frames, "SellOrnamentBuilding");
    ASSERT_NE(sale, nullptr);
    frames->step(kSettleFrames);
    EXPECT_EQ(sale->buildingId(), kOrnamentId);
    const std::vector<std::string> texts = shownTexts(sale);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "100"), 1) << "the price of its row";
    rule.expectKept("the sale box");
    ASSERT_LT(frames->now() - entered, kSalePictureSeconds) << "the answer came too late";
    while (frames->now() - entered < kSalePictureSeconds) frames->step();
    expectScreen("ornament_sale");
    CCControl* ok = controlCalling(sale, sale, "onClickedOK");
    ASSERT_NE(ok, nullptr);
    touches.tap(5, centreOf(ok));
    ASSERT_TRUE(frames->stepUntil([&] { return world.buildings().count(kOrnamentId) == 0; }));
    frames->step(kSettleFrames);
    EXPECT_EQ(findPopup("SellOrnamentBuilding", getUIRoot()), nullptr);
    EXPECT_EQ(village->unitOfBuilding(kOrnamentId), nullptr);
    expectSameVillage(world);
    rule.expectKept("the ornament sold");
}

// ---- Every entry of the sample buildings' menus ----

// The sample village's barrack.
constexpr int32_t kBarrackId = 7;

// The controls under the node.
int controlCount(CCNode* node) {
    int count = dynamic_cast<CCControl*>(node) ? 1 : 0;
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children) count += controlCount(static_cast<CCNode*>(child));
    return count;
}

// Each building of the sample village tapped in turn, and each entry of its menu that opens a
// screen pressed: the screen opens as the popup of its class, shows no text the string table
// lacks, matches its picture and is closed again, the rule of the road kept (the barrack's
// information opens a soldier's information too). The entries whose screens other tests here
// picture and use (the lobby's pages and upgrade, the gold mine's upgrade, the research, the
// hero camp's slots, the altar's list, the throne's lotteries, the ornament) are left to them.
TEST_F(SampleRoad, EveryEntryOfTheSampleBuildingsMenusOpensItsScreen) {
    using Menu = BuildingMenuLayer;
    struct Entry {
        int32_t building;
        Menu::Button button;
        const char* className;  // the popup's; null: one tagged otherwise (the cancel box)
        const char* picture;
    };
    const Entry entries[] = {
        {kLobbyId, Menu::kCancel, nullptr, "cancel_upgrade"},
        {kLobbyId, Menu::kFinishNow, "FinishNowLayer", "finish_now"},
        {2, Menu::kInfo, "WorkShopInfoLayer", "workshop_info"},
        {3, Menu::kInfo, "GoldMineInfoLayer", "gold_mine_info"},
        {4, Menu::kInfo, "GoldStorageInfoLayer", "gold_storage_info"},
        {4, Menu::kUpgrade, "GoldStorageUpgradeLayer", "gold_storage_upgrade"},
        {5, Menu::kInfo, "LoggingCampInfoLayer", "logging_camp_info"},
        {5, Menu::kUpgrade, "LoggingCampUpgradeLayer", "logging_camp_upgrade"},
        {6, Menu::kInfo, "LumberStorageInfoLayer", "wood_storage_info"},
        {6, Menu::kUpgrade, "LumberStorageUpgradeLayer", "wood_storage_upgrade"},
        {kBarrackId, Menu::kInfo, "BarrackInfoLayer", "barrack_info"},
        {8, Menu::kInfo, "SoldierCampInfoLayer", "soldier_camp_info"},
        {8, Menu::kUpgrade, "SoldierCampUpgradeLayer", "soldier_camp_upgrade"},
        {9, Menu::kInfo, "TowerInfoLayer", "tower_info"},
        {9, Menu::kUpgrade, "TowerUpgradeLayer", "tower_upgrade"},
        {10, Menu::kInfo, "WallInfoLayer", "wall_info"},
        {10, Menu::kUpgrade, "WallUpgradeLayer", "wall_upgrade"},
        {30, Menu::kInfo, "ResearchLabInfoLayer", "research_lab_info"},
        {30, Menu::kUpgrade, "ResearchLabUpgradeLayer", "research_lab_upgrade"},
        {32, Menu::kInfo, "HeroCampInfoLayer", "hero_camp_info"},
        {32, Menu::kUpgrade, "HeroCampUpgradeLayer", "hero_camp_upgrade"},
        {33, Menu::kInfo, "SentryInfoLayer", "sentry_info"},
        {33, Menu::kFunction, "ChooseHeroLayer", "sentry_defender"},
        {34, Menu::kInfo, "FrozenThroneInfoLayer", "throne_info"},
        {34, Menu::kDiceLottery, "NewGambleLayer", "dice_lottery"},
        {35, Menu::kInfo, "AltarInfoLayer", "altar_info"},
        {35, Menu::kUpgrade, "AltarUpgradeLayer", "altar_upgrade"},
    };
    playToTheVillage(false);
    RoadRule rule(sandbox);
    auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
    ASSERT_NE(scene, nullptr);
    GameView* village = scene->getView();
    TouchInjector touches(glView);
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.picture);
        Menu* menu = village->buildingMenu();
        if (!menu || !menu->isVisible() || menu->currentBuilding() != entry.building)
            menu = tapBuilding(village, entry.building, touches, *frames);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->shows(entry.button)) << "the menu lacks the entry " << entry.button;
        const std::vector<PopLayer*> before = openPopups();
        touches.tap(2, menuButtonCentre(menu, entry.button));
        PopLayer* popup = nullptr;
        ASSERT_TRUE(frames->stepUntil([&] {
            for (PopLayer* open : openPopups())
                if (std::count(before.begin(), before.end(), open) == 0) popup = open;
            return popup != nullptr;
        })) << "nothing opened";
        if (entry.className)
            EXPECT_EQ(findPopup(entry.className, getUIRoot()), popup) << "another popup opened";
        frames->step(kSettleFrames);
        rule.expectKept(entry.picture);
        expectScreen(entry.picture);
        popup->close();
        frames->step(kSettleFrames);
    }

    // The barrack's first soldier button shows that soldier's information: each figure after
    // its caption, and one button, which closes it.
    Menu* menu = village->buildingMenu();
    if (!menu || !menu->isVisible() || menu->currentBuilding() != kBarrackId)
        menu = tapBuilding(village, kBarrackId, touches, *frames);
    ASSERT_NE(menu, nullptr);
    touches.tap(2, menuButtonCentre(menu, Menu::kInfo));
    PopLayer* barrack = nullptr;
    ASSERT_TRUE(frames->stepUntil([&barrack] {
        barrack = dynamic_cast<PopLayer*>(findPopup("BarrackInfoLayer", getUIRoot()));
        return barrack && barrack->isVisible();
    }));
    frames->step(kSettleFrames);
    auto* soldier = findInTree<BarrackInfoSoldierBtn>(barrack);
    ASSERT_NE(soldier, nullptr);
    CCControl* button = controlCalling(soldier, soldier, "onClickedThis");
    ASSERT_NE(button, nullptr);
    touches.tap(3, centreOf(button));
    SoldierInfoLayer* info = nullptr;
    ASSERT_TRUE(frames->stepUntil([&info] {
        info = dynamic_cast<SoldierInfoLayer*>(findPopup("SoldierInfoLayer", getUIRoot()));
        return info && info->isVisible();
    }));
    frames->step(kSettleFrames);
    rule.expectKept("the soldier information");
    expectScreen("soldier_info");
    std::vector<nodeBoxes::ShownText> texts;
    nodeBoxes::collectTexts(info, texts);
    EXPECT_EQ(numberCaptions::bareFigures(texts), std::vector<std::string>());
    EXPECT_EQ(controlCount(info), 1);
    CCControl* close = controlCalling(info, info, "mOnClickedClose");
    ASSERT_NE(close, nullptr);
    touches.tap(3, centreOf(close));
    frames->step(kSettleFrames);
    CCNode* left = findPopup("SoldierInfoLayer", getUIRoot());
    EXPECT_TRUE(!left || !nodeBoxes::shown(left)) << "the soldier information stays";
}

// ---- The contest ----

// The ranking the contest gives the sample player: the prize of rank 21 is 330 pills and 6580
// meat.
constexpr int32_t kContestRanking = 21;

// The sample player with the contest open and ranked.
LoopbackPlayerFile contestPlayer() {
    LoopbackPlayerFile player = samplePlayer();
    player.switches[2] = 1;
    player.contestRanking = kContestRanking;
    return player;
}

class SampleRoadContest : public SampleRoad {
protected:
    SampleRoadContest() : SampleRoad(contestPlayer()) {}
};

// The hub's contest door asks for the list once and opens on the page with the server's five
// opponents: four cards and the own card. Then the HUD's prize button, lit by the player data's
// ranking, opens the box that shows what the ranking earns and claims it at the server.
TEST_F(SampleRoadContest, TheContestDoorShowsTheCardsAndTheHudsPrizeBoxClaimsThePrize) {
    // The prize's picture is taken a fixed time after the village entered, however long the
    // server's answers took.
    constexpr double kPrizePictureSeconds = 8.0;
    playToTheVillage(false);
    const double entered = frames->now();
    RoadRule rule(sandbox);
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    TouchInjector touches(glView);
    touches.tap(1, centreOf(controlCalling(hud, hud, "mOnClickedBattle")));
    BattleSearchLayer* hub = nullptr;
    ASSERT_TRUE(frames->stepUntil([&] {
        for (PopLayer* open : openPopups())
            if (auto* found = dynamic_cast<BattleSearchLayer*>(open)) hub = found;
        return hub != nullptr;
    }));
    frames->step(kSettleFrames);
    CCControl* door = controlCalling(hub, hub, "onClickedOpenMatch");
    ASSERT_NE(door, nullptr);
    touches.tap(2, centreOf(door));
    ASSERT_TRUE(
        frames->stepUntil([hub] { return hub->doorState() == BattleSearchLayer::kDoorOpen; }));
    frames->step(kSettleFrames);
    ASSERT_EQ(hub->contestEntries().size(), 5u);
    for (size_t k = 0; k < BattleSearchLayer::kContestCards; ++k) {
        ContestMatchBtn* card = hub->contestCard(k);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->opponentName(), "Rival " + std::to_string(k + 1));
        EXPECT_TRUE(nodeBoxes::shown(card)) << k;
    }
    EXPECT_EQ(std::string(hub->ownCardName()->getString()), "Rival 5");
    EXPECT_EQ(std::string(hub->worldRanking()->getString()), std::to_string(kContestRanking));
    const auto requests = world.requestIds();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), messageId("NET_SIC_get_contest_data")),
              1);
    expectScreen("contest");
    rule.expectKept("the contest page");

    touches.tap(3, centreOf(controlCalling(hub, hub, "mOnClickedBattle")));
    frames->step(kSettleFrames);
    // The player data's ranking lights the HUD's prize button, the ranking board unopened.
    CCControl* prizeButton = controlCalling(hud, hud, "onClickedMatchPrize");
    ASSERT_NE(prizeButton, nullptr);
    ASSERT_TRUE(nodeBoxes::shown(prizeButton));
    touches.tap(4, centreOf(prizeButton));
    auto* prize = awaitPopup<ContestMatchPrize>(*frames, "ContestMatchPrize");
    ASSERT_NE(prize, nullptr);
    frames->step(kSettleFrames);
    EXPECT_EQ(std::string(prize->itemAmount()->getString()), "330");
    EXPECT_EQ(std::string(prize->meatAmount()->getString()), "6580");
    rule.expectKept("the contest prize");
    ASSERT_LT(frames->now() - entered, kPrizePictureSeconds) << "the answers came too late";
    while (frames->now() - entered < kPrizePictureSeconds) frames->step();
    expectScreen("contest_prize");
    touches.tap(5, centreOf(controlCalling(prize, prize, "onClickedOK")));
    ASSERT_TRUE(frames->stepUntil([this] { return world.contestClaims() == 1; }));
    frames->step(kSettleFrames);
    EXPECT_EQ(findPopup("ContestMatchPrize", getUIRoot()), nullptr);
    rule.expectKept("the claimed prize");
}

// The HUD's board button shows the contest ranking: the server's rivals and the player at his
// ranking, which earns nothing while he has no achievement points.
TEST_F(SampleRoadContest, TheHudsBoardButtonShowsTheRanking) {
    playToTheVillage(false);
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    TouchInjector touches(glView);
    touches.tap(1, centreOf(controlCalling(hud, hud, "mOnClickedBoard")));
    auto* board = awaitPopup<ScoreRanking>(*frames, "ScoreRanking");
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(frames->stepUntil(
        [] { return RankStore::instance()->requestState() == RankStore::kAnswered; }));
    frames->step(kSettleFrames);
    EXPECT_EQ(RankStore::instance()->ownRank(), kContestRanking);
    EXPECT_EQ(std::string(board->ownRankLabel()->getString()),
              std::string("0") + StringTable::shared().get("ranking"));
    EXPECT_EQ(std::string(board->xisuiRewardLabel()->getString()), "0");
    EXPECT_EQ(board->list()->getContainer()->getChildrenCount(), kContestRivals + 1);
    expectScreen("ranking");
}

// The HUD's achievements button lists the sample player's open achievements, the claimable one
// first; its claim reaches the server, whose change moves it a step.
TEST_F(SampleRoad, TheHudsAchievementsButtonListsAndClaims) {
    playToTheVillage(false);
    ASSERT_TRUE(frames->stepUntil([] {
        return AchievementManager::instance()->find(1) &&
               AchievementManager::instance()->find(1)->unlocked;
    })) << "the list came after the initial data";
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    TouchInjector touches(glView);
    touches.tap(1, centreOf(controlCalling(hud, hud, "OnClickedAchievement")));
    auto* list = awaitPopup<AchievementLayer>(*frames, "AchievementLayer");
    ASSERT_NE(list, nullptr);
    frames->step(kSettleFrames);
    EXPECT_EQ(AchievementLayer::sortedIds(), (std::vector<int32_t>{1, 3, 4, 2}));
    expectScreen("achievements");

    AchvItem* row = list->row(1);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->claimButton()->isVisible());
    touches.tap(1, centreOf(row->claimButton()->getControl()));
    ASSERT_TRUE(frames->stepUntil([] {
        return AchievementManager::instance()->find(1)->step == 1;
    })) << "the server's change";
    EXPECT_EQ(std::string(list->row(1)->progressLabel()->getString()), "7/20");
}

// The HUD's hero button opens the console on the sample player's two heroes, both owned, the
// first selected with its next star step: the item the bag holds as many of as it needs.
// When the console's picture is taken, in seconds after the village entered.
constexpr double kHeroConsolePictureSeconds = 6.0;

TEST_F(SampleRoad, TheHeroButtonOpensTheConsoleOnTheSamplePlayersHeroes) {
    playToTheVillage(false);
    const double entered = frames->now();
    ASSERT_TRUE(frames->stepUntil([] { return ItemManager::instance()->itemCount(102) == 1; }))
        << "the bag came after the initial data";
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    CCControl* button = controlCalling(hud, hud, "onClickedhero");
    ASSERT_NE(button, nullptr);
    TouchInjector touches(glView);
    touches.tap(1, centreOf(button));
    auto* console = awaitPopup<HeroConsoleLayer>(*frames, "HeroConsoleLayer");
    ASSERT_NE(console, nullptr);
    ASSERT_NE(console->cardFor(11), nullptr);
    ASSERT_NE(console->cardFor(12), nullptr);
    EXPECT_EQ(console->shownHero(), 11);
    EXPECT_TRUE(console->cardFor(11)->isSelected());
    EXPECT_TRUE(console->itemPad()->isVisible());
    EXPECT_STREQ(console->itemCountLabel()->getString(), "1/1");
    EXPECT_FALSE(console->getButton()->isVisible());
    ASSERT_LT(frames->now() - entered, kHeroConsolePictureSeconds) << "the console came too late";
    while (frames->now() - entered < kHeroConsolePictureSeconds) frames->step();
    expectScreen("hero_console");

    // The function button opens the ranger's star step (quality 2, 3 stars to 4: item 102, 400
    // meat); the panel's own button sends it, and the panel stays until the effect has played.
    touches.tap(2, centreOf(controlCalling(console, console, "onFunc")));
    auto* panel = awaitPopup<HeroUpStarLayer>(*frames, "HeroUpStarLayer");
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(panel->starLabel()->getString(), "3");
    EXPECT_STREQ(panel->nextStarLabel()->getString(), "4");
    EXPECT_STREQ(panel->itemCountLabel()->getString(), "1/1");
    EXPECT_STREQ(panel->costLabel()->getString(), "400");
    frames->step(kSettleFrames);
    expectScreen("hero_star_panel");
    touches.tap(3, centreOf(controlCalling(panel, panel, "onFunc")));
    const auto rangerStars = [this] {
        for (const LoopbackPlayerFile::Hero& hero : world.player().heroes)
            if (hero.type == 11) return hero.star;
        return int16_t{0};
    };
    ASSERT_TRUE(frames->stepUntil([&] { return rangerStars() == 4; }));
    EXPECT_EQ(findPopup("HeroUpStarLayer", getUIRoot()), panel);
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// The console's soul tip of the ranger's star item (the advanced book, which two books make)
// leads to its compose popup; its button pays the meat and composes, and the server's bag
// changes as the game's does.
TEST_F(SampleRoad, TheRangersSoulTipLeadsToTheComposeTheServerMakesToo) {
    playToTheVillage(false);
    const double entered = frames->now();
    ASSERT_TRUE(frames->stepUntil([] { return ItemManager::instance()->itemCount(101) == 2; }))
        << "the bag came after the initial data";
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    TouchInjector touches(glView);
    touches.tap(1, centreOf(controlCalling(hud, hud, "onClickedhero")));
    auto* console = awaitPopup<HeroConsoleLayer>(*frames, "HeroConsoleLayer");
    ASSERT_NE(console, nullptr);
    // The cards settle as for the console's own picture.
    while (frames->now() - entered < kHeroConsolePictureSeconds) frames->step();
    ASSERT_EQ(console->soulTip()->itemId(), 102);
    touches.tap(2, centreOf(console->soulTip()->infoControl()));
    auto* compose = awaitPopup<ConvertOneLayer>(*frames, "ConvertOneLayer");
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(compose->itemId(), 101);
    frames->step(kSettleFrames);
    expectScreen("compose");

    touches.tap(3, centreOf(controlCalling(compose, compose, "onClickedOK")));
    const auto held = [this](int32_t id) {
        for (const LoopbackPlayerFile::Item& item : world.player().items)
            if (item.id == id) return item.count;
        return 0;
    };
    ASSERT_TRUE(frames->stepUntil([&] { return held(102) == 2; })) << "the server composed";
    EXPECT_EQ(held(101), 0);
    EXPECT_EQ(ItemManager::instance()->itemCount(102), 2);
    EXPECT_EQ(ItemManager::instance()->findItem(101), nullptr);
    EXPECT_EQ(findPopup("ConvertOneLayer", getUIRoot()), nullptr);
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// A tap on the sample village's golden chest offers it at its price; OK pays and opens it at
// the server, whose answer takes it off the map.
TEST_F(SampleRoad, TheGoldenChestIsOfferedAndOpenedAtTheServer) {
    playToTheVillage(false);
    auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
    ASSERT_NE(scene, nullptr);
    GameView* village = scene->getView();
    TreasureManager* treasures = TreasureManager::instance();
    int32_t gold = -1;
    for (const auto& [id, kind] : treasures->chests())
        if (kind == 2) gold = id;
    ASSERT_NE(gold, -1) << "the sample village keeps its golden chest";
    UnitView* unit = village->sceneView()->findUnitView(village->unitOfTreasure(gold));
    ASSERT_TRUE(unit && unit->body());
    const CCRect pictureBox = nodeBoxes::worldBox(unit->body());
    TouchInjector touches(glView);
    touches.tap(1, CCPoint(pictureBox.getMidX(), pictureBox.getMidY()));
    auto* offer = awaitPopup<OpenTreasureLayer>(*frames, "OpenTreasureLayer");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->treasureId(), gold);
    EXPECT_STREQ(offer->priceLabel()->getString(), "16");
    frames->step(30);  // the offer has popped in
    std::vector<std::string> missing;
    collectMissingTexts(offer, missing);
    EXPECT_EQ(missing, std::vector<std::string>());
    expectScreen("paid_chest");

    const int32_t diamonds = PlayerState::instance()->record().diamonds();
    touches.tap(2, centreOf(controlCalling(offer, offer, "onOK")));
    ASSERT_TRUE(frames->stepUntil([&] { return treasures->find(gold) == nullptr; }))
        << "the server's answer opens the chest";
    EXPECT_EQ(PlayerState::instance()->record().diamonds(), diamonds - TreasureManager::kGoldPrice);
    EXPECT_EQ(findPopup("OpenTreasureLayer", getUIRoot()), nullptr);
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// The HUD's settings button opens the panel. On the channel that offers every language its
// language page lists English too; the confirmed choice passes through the transition scene,
// re-synchronises with the server and enters the village again, in English.
class SampleRoadLanguages : public SampleRoad {
protected:
    void TearDown() override {
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        SampleRoad::TearDown();
    }
};

TEST_F(SampleRoadLanguages, TheSettingsButtonOpensThePanelAndEnglishReloadsTheVillage) {
    constexpr int32_t kEnglish = 2;
    playToTheVillage(false);
    RoadRule rule(sandbox);
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    TouchInjector touches(glView);
    touches.tap(1, centreOf(controlCalling(hud, hud, "onClickedGameSetting")));
    auto* panel = awaitPopup<GameSettingLayer>(*frames, "GameSettingLayer");
    ASSERT_NE(panel, nullptr);
    frames->step(kSettleFrames);
    rule.expectKept("the settings panel");
    expectScreen("settings");

    AccountPlatform::instance()->setChannelId(LanguageData::kAllLanguagesChannel);
    LanguageData::instance()->load();
    touches.tap(1, centreOf(controlCalling(panel, panel, "onLanguageSet")));
    frames->step(kSettleFrames);
    LanguageList* english = nullptr;
    for (CCObject* child : *panel->languageList()->getContainer()->getChildren())
        if (auto* row = dynamic_cast<LanguageList*>(child))
            if (row->languageId() == kEnglish) english = row;
    ASSERT_NE(english, nullptr) << "the language page lists English";
    expectScreen("settings_languages");
    touches.tap(1, centreOf(english->button()));
    auto* confirm = awaitPopup<LanguageSettingLayer>(*frames, "LanguageSettingLayer");
    ASSERT_NE(confirm, nullptr);
    frames->step(kSettleFrames);
    touches.tap(1, centreOf(controlCalling(confirm, confirm, "onClickedOK")));
    ASSERT_TRUE(frames->stepUntil([this] { return showing<ChangeLangScene>(); }));
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("languageid", 0), kEnglish);
    ASSERT_TRUE(frames->stepUntil([this] { return showing<SynScene>(); }));
    enterSeeded<GameScene>();
    EXPECT_EQ(LanguageSetting::instance()->current(), kEnglish);
    EXPECT_STREQ(StringTable::shared().get("tips_func_full"), "Storage full");
    std::vector<std::string> missing;
    collectMissingTexts(director->getRunningScene(), missing);
    EXPECT_EQ(missing, std::vector<std::string>());
    rule.expectKept("the village in English");
    expectScreen("village_en");

    hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    touches.tap(1, centreOf(controlCalling(hud, hud, "onClickedGameSetting")));
    panel = awaitPopup<GameSettingLayer>(*frames, "GameSettingLayer");
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(panel->languageLabel()->getString(), "English");
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// The hero camp (level 2) opens five battle slots and locks two, empty while no hero is taken
// into battle (every hero fights in an attack all the same); a slot offers the free mage and
// ranger, and choosing the ranger takes him into battle at the server as in the game, back on
// the camp's slots, which show him. The camp's information panel then shows him among the
// heroes it keeps.
TEST_F(SampleRoad, TheHeroCampsSlotTakesTheFreeRangerIntoBattle) {
    constexpr int32_t kHeroCampId = 32;
    constexpr int16_t kMage = 10, kRanger = 11;
    playToTheVillage(false);
    TouchInjector touches(glView);
    auto* list = openFromBuildingMenu<BattleHeroLayer>(
        *frames, touches, kHeroCampId, BuildingMenuLayer::kFunction, "BattleHeroLayer");
    ASSERT_NE(list, nullptr);
    frames->step(30);  // popped in
    for (int i = 0; i < BattleHeroLayer::kSlots; ++i) {
        ASSERT_NE(list->slot(i), nullptr) << i;
        EXPECT_EQ(list->slot(i)->background(),
                  i < 5 ? BattleHeroBtn::kOpen : BattleHeroBtn::kLocked)
            << i;
    }
    std::vector<std::string> missing;
    collectMissingTexts(list, missing);
    EXPECT_EQ(missing, std::vector<std::string>());
    expectScreen("battle_heroes");

    touches.tap(3, centreOf(list->slot(0)->getControl()));
    auto* choice = awaitPopup<ChooseHeroLayer>(*frames, "ChooseHeroLayer");
    ASSERT_NE(choice, nullptr);
    frames->step(30);
    EXPECT_FALSE(list->isVisible());
    ASSERT_NE(choice->buttonAt(0), nullptr);
    ASSERT_NE(choice->buttonAt(1), nullptr);
    EXPECT_EQ(choice->buttonAt(0)->heroType(), kMage);
    EXPECT_EQ(choice->buttonAt(1)->heroType(), kRanger);
    EXPECT_EQ(choice->buttonAt(2), nullptr) << "the guardian defends his post";
    touches.tap(4, centreOf(choice->buttonAt(1)->getControl()));
    const auto rangerAt = [this] {
        for (const LoopbackPlayerFile::Hero& hero : world.player().heroes)
            if (hero.type == kRanger) return hero.assignment;
        return int16_t{-1};
    };
    ASSERT_TRUE(frames->stepUntil([&] { return rangerAt() == 2; }));
    EXPECT_EQ(findPopup("ChooseHeroLayer", getUIRoot()), nullptr);
    EXPECT_TRUE(nodeBoxes::shown(list)) << "the camp's slots are back";
    EXPECT_EQ(list->slot(0)->heroId(), kRanger);
    for (const LoopbackPlayerFile::Hero& hero : world.player().heroes) {
        const tagHero* held = HeroManager::instance()->findHero(hero.type);
        ASSERT_NE(held, nullptr) << hero.type;
        EXPECT_EQ(held->assignment, hero.assignment) << hero.type;
        EXPECT_EQ(held->post, hero.post) << hero.type;
    }

    // Closed, the slots leave the camp selected, its menu up: its information entry.
    touches.tap(5, centreOf(controlCalling(list, list, "mOnClickedClose")));
    frames->step(30);
    EXPECT_EQ(findPopup("BattleHeroLayer", getUIRoot()), nullptr);
    auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
    ASSERT_NE(scene, nullptr);
    BuildingMenuLayer* menu = scene->getView()->buildingMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->currentBuilding(), kHeroCampId);
    touches.tap(6, menuButtonCentre(menu, BuildingMenuLayer::kInfo));
    auto* info = awaitPopup<HeroCampInfoLayer>(*frames, "HeroCampInfoLayer");
    ASSERT_NE(info, nullptr);
    frames->step(30);
    std::vector<SmallHeroHead*> heads;
    for (CCObject* child : *info->residentsView()->getContainer()->getChildren())
        if (auto* head = dynamic_cast<SmallHeroHead*>(child)) heads.push_back(head);
    ASSERT_EQ(heads.size(), 1u) << "the ranger alone is taken into battle";
    EXPECT_TRUE(nodeBoxes::shown(heads[0]));
    EXPECT_TRUE(heads[0]->icon()->isFrameDisplayed(
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("ranger1.png")));
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// The sample frozen throne's function button opens the hero lottery; a ten-draw pays the
// server's price, the server draws ten items of the pack, the cards burst open and turn, and
// the items are in the bag on both sides.
TEST_F(SampleRoad, TheFrozenThroneOpensTheHeroLotteryWhoseTenDrawFillsTheBag) {
    constexpr int32_t kThroneId = 34;
    playToTheVillage(false);
    ASSERT_TRUE(frames->stepUntil([] { return ItemManager::instance()->itemCount(102) == 1; }))
        << "the bag came after the initial data";
    TouchInjector touches(glView);
    auto* lottery = openFromBuildingMenu<GambleLayer>(*frames, touches, kThroneId,
                                                      BuildingMenuLayer::kFunction, "GambleLayer");
    ASSERT_NE(lottery, nullptr);
    EXPECT_TRUE(lottery->tenDrawButton()->isEnabled()) << "the sample lobby stands at level 5";
    frames->step(30);  // the lottery has popped in
    std::vector<nodeBoxes::ShownText> texts;
    nodeBoxes::collectTexts(lottery, texts);
    EXPECT_EQ(nodeBoxes::readingFaults(texts), std::vector<std::string>());

    const int32_t diamonds = PlayerState::instance()->record().diamonds();
    const int32_t price = PlayerState::instance()->priceInfo[GambleLayer::kTenDrawPrice];
    touches.tap(3, centreOf(lottery->tenDrawButton()));
    ASSERT_TRUE(frames->stepUntil([&] { return lottery->state() == GambleCycle::kShown; }))
        << "the server's items were revealed";
    EXPECT_TRUE(lottery->tenEffect()->isVisible());
    EXPECT_EQ(PlayerState::instance()->record().diamonds(), diamonds - price);
    EXPECT_EQ(world.player().diamonds, diamonds - price);
    frames->step(10);
    expectScreen("lottery");

    // The pack's ten items, one each, on top of the sample bag.
    const std::map<int32_t, int32_t> bag = {{101, 3}, {102, 2}, {103, 1}, {201, 1},  {202, 1},
                                            {203, 1}, {301, 3}, {302, 1}, {1101, 4}, {1201, 2}};
    for (const auto& [item, count] : bag) {
        EXPECT_EQ(ItemManager::instance()->itemCount(item), count) << item;
        int32_t atServer = 0;
        for (const LoopbackPlayerFile::Item& held : world.player().items)
            if (held.id == item) atServer = held.count;
        EXPECT_EQ(atServer, count) << item;
    }
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// The altar's function button lists the sample player's three heroes with the price of their
// next step; the ranger's row opens its star step (quality 2, 3 stars to 4: item 102, 400 meat)
// and closes the list; the step's button sends it, and the server's heroes agree with the
// game's.
TEST_F(SampleRoad, TheAltarListsTheHeroesAndARowsStepIsSent) {
    constexpr int32_t kAltarId = 35;
    playToTheVillage(false);
    ASSERT_TRUE(frames->stepUntil([] { return ItemManager::instance()->itemCount(102) == 1; }))
        << "the bag came after the initial data";
    TouchInjector touches(glView);
    auto* list = openFromBuildingMenu<HeroUpStarMainLayer>(
        *frames, touches, kAltarId, BuildingMenuLayer::kFunction, "HeroUpStarMainLayer");
    ASSERT_NE(list, nullptr);
    frames->step(kSettleFrames);  // popped in
    UpHeroBtn* mage = list->buttonAt(0);
    UpHeroBtn* ranger = list->buttonAt(1);
    UpHeroBtn* guardian = list->buttonAt(2);
    ASSERT_TRUE(mage && ranger && guardian);
    EXPECT_EQ(list->buttonAt(3), nullptr);
    EXPECT_EQ(mage->heroId(), 10);
    EXPECT_EQ(ranger->heroId(), 11);
    EXPECT_EQ(guardian->heroId(), 12);
    EXPECT_STREQ(ranger->costLabel()->getString(), "400");
    EXPECT_STREQ(ranger->itemCountNoteLabel()->getString(), "1/1");
    std::vector<nodeBoxes::ShownText> texts;
    nodeBoxes::collectTexts(list, texts);
    EXPECT_EQ(nodeBoxes::readingFaults(texts), std::vector<std::string>());
    expectScreen("hero_star_list");

    touches.tap(3, centreOf(ranger->getControl()));
    auto* step = awaitPopup<HeroUpgradeStarLayer>(*frames, "HeroUpgradeStarLayer");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(findPopup("HeroUpStarMainLayer", getUIRoot()), nullptr) << "the list closed";
    EXPECT_STREQ(step->itemCountLabel()->getString(), "1/1");
    EXPECT_STREQ(step->costLabel()->getString(), "400");
    frames->step(kSettleFrames);
    touches.tap(4, centreOf(controlCalling(step, step, "mOnClickedcalefactiveBtn")));
    const auto rangerStars = [this] {
        for (const LoopbackPlayerFile::Hero& hero : world.player().heroes)
            if (hero.type == 11) return hero.star;
        return int16_t{0};
    };
    ASSERT_TRUE(frames->stepUntil([&] { return rangerStars() == 4; }));
    EXPECT_EQ(findPopup("HeroUpgradeStarLayer", getUIRoot()), nullptr) << "closed once sent";
    for (const LoopbackPlayerFile::Hero& served : world.player().heroes) {
        const tagHero* held = HeroManager::instance()->findHero(served.type);
        ASSERT_NE(held, nullptr) << served.type;
        EXPECT_EQ(held->quality, served.quality) << served.type;
        EXPECT_EQ(held->starLevel, served.star) << served.type;
        EXPECT_EQ(held->elite, served.elite) << served.type;
    }
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// ---- Fallen and tired heroes, the raising steps, the yellow points and the resource lottery ----

constexpr int16_t kMage = 10, kRanger = 11, kGuardian = 12;
constexpr int32_t kHeroCamp = 32, kFrozenThrone = 34, kAltar = 35;

// The first popup of the class among the parent's children, or null: for the popups that are
// not tagged by their class name.
template <class Popup>
Popup* childOf(CCNode* parent) {
    if (!parent || !parent->getChildren()) return nullptr;
    for (CCObject* child : *parent->getChildren())
        if (auto* found = dynamic_cast<Popup*>(child)) return found;
    return nullptr;
}

// That popup once it is there, or null when it never came.
template <class Popup>
Popup* awaitChildOf(FrameStepper& frames, CCNode* (*parent)()) {
    Popup* popup = nullptr;
    frames.stepUntil([&] { return (popup = childOf<Popup>(parent())) != nullptr; });
    return popup;
}

CCNode* uiRoot() {
    return getUIRoot();
}

CCNode* combatRoot() {
    return getCombatUIRoot();
}

// The sample player's hero of the type, changed as the test needs.
// The hero console, opened by the HUD's hero button, its cards and pages settled.
HeroConsoleLayer* openHeroConsole(TouchInjector& touches, FrameStepper& frames) {
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    if (!hud) return nullptr;
    touches.tap(1, centreOf(controlCalling(hud, hud, "onClickedhero")));
    auto* console = awaitPopup<HeroConsoleLayer>(frames, "HeroConsoleLayer");
    frames.step(2 * kSettleFrames);
    return console;
}

// The sample player with the ranger fallen in the hero camp's first slot, an hour of his revive
// to run, and the mage too tired for another fight.
LoopbackPlayerFile wearyPlayer() {
    LoopbackPlayerFile player = samplePlayer();
    heroOf(player, kRanger).assignment = 2;
    heroOf(player, kRanger).reviveSeconds = 3600;
    heroOf(player, kMage).energy = 0;
    return player;
}

class SampleRoadWearyHeroes : public SampleRoadBattle {
protected:
    SampleRoadWearyHeroes() : SampleRoadBattle(wearyPlayer()) {}
};

// The hero camp's slot shows the fallen ranger's clock; a tap on it offers his revive at the
// prices of a first revive (50 diamonds, or 8000 gold at lobby level 5). In the attack a tap on
// the tired mage's button does not choose her but offers her energy, the one purchase of the
// first recharge band, for 50 diamonds; bought, the server revives and refreshes every hero.
TEST_F(SampleRoadWearyHeroes, TheFallenHerosClockOffersHisReviveAndTheTiredOnesButtonEnergy) {
    playToTheVillage(false);
    RoadRule rule(sandbox);
    TouchInjector touches(glView);
    auto* list = openFromBuildingMenu<BattleHeroLayer>(
        *frames, touches, kHeroCamp, BuildingMenuLayer::kFunction, "BattleHeroLayer");
    ASSERT_NE(list, nullptr);
    frames->step(kSettleFrames);
    BattleHeroBtn* slot = list->slot(0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->heroId(), kRanger);
    ASSERT_TRUE(nodeBoxes::shown(slot->clockButton())) << "the revive's clock runs";
    touches.tap(3, centreOf(slot->clockButton()));
    auto* revive = awaitPopup<HeroReviveLayer>(*frames, "HeroReviveLayer");
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(revive->heroId(), kRanger);
    EXPECT_STREQ(revive->costLabel()->getString(), "50");
    EXPECT_STREQ(revive->goldCostLabel()->getString(), "8000");
    frames->step(kSettleFrames);
    rule.expectKept("the revive");
    expectScreen("hero_revive");
    touches.tap(4, centreOf(controlCalling(revive, revive, "mOnClickedClose")));
    frames->step(kSettleFrames);
    EXPECT_EQ(findPopup("HeroReviveLayer", getUIRoot()), nullptr);
    touches.tap(5, centreOf(controlCalling(list, list, "mOnClickedClose")));
    frames->step(kSettleFrames);

    playToTheAttack(rule, false);
    CombatView* view = runningAttack();
    ASSERT_NE(view, nullptr);
    int mage = -1;
    for (size_t i = 0; i < view->army().size(); ++i)
        if (view->army()[i].isHero() && view->army()[i].hero().type == kMage)
            mage = static_cast<int>(i);
    ASSERT_NE(mage, -1);
    touches.tap(6, centreOf(view->hud()->armyButtons()[mage]->getControl()));
    auto* energy = awaitChildOf<hero_revive_energy>(*frames, combatRoot);
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(view->selectedEntry, -1) << "a tired hero is not chosen";
    EXPECT_EQ(energy->heroId(), kMage);
    EXPECT_EQ(energy->purchasesLeft(), 1);
    EXPECT_STREQ(energy->costLabel()->getString(), "50");
    frames->step(kSettleFrames);
    rule.expectKept("the energy");
    expectScreen("hero_energy");

    const int32_t diamonds = PlayerState::instance()->record().diamonds();
    touches.tap(7, centreOf(controlCalling(energy, energy, "onClickedcharge")));
    ASSERT_TRUE(frames->stepUntil([this] { return world.relives() == 1; }));
    for (const LoopbackPlayerFile::Hero& hero : world.player().heroes) {
        EXPECT_EQ(hero.energy, LoopbackPlayerFile::kFullEnergy) << hero.type;
        EXPECT_EQ(hero.reviveSeconds, 0) << hero.type;
    }
    EXPECT_EQ(HeroManager::instance()->findHero(kMage)->energy, tagHero::kFullEnergy);
    EXPECT_EQ(PlayerState::instance()->record().diamonds(), diamonds - 50);
    frames->step(kSettleFrames);
    rule.expectKept("the energy bought");
}

// The sample player with a hero at each raising step, and the one pill the ranger's skill reset
// takes.
LoopbackPlayerFile raisingPlayer() {
    LoopbackPlayerFile player = raisingStepsPlayer();
    player.skillPills = 1;
    return player;
}

class SampleRoadRaising : public SampleRoad {
protected:
    SampleRoadRaising() : SampleRoad(raisingPlayer()) {}
};

// The altar's list opens each hero's next step from its row (the star step, the promotion, the
// step beyond), and each step's home button brings the list back. The beyond-god list, which no
// button of the game opens, is opened as its opener does: the ranger's row opens his step and
// hides the list. The hero console's information page resets the ranger's skill through its
// popup and confirmation at the server.
TEST_F(SampleRoadRaising, TheAltarsRowsOpenEachStepAndTheConsoleResetsTheRangersSkill) {
    playToTheVillage(false);
    ASSERT_TRUE(frames->stepUntil([] { return ItemManager::instance()->itemCount(102) == 1; }))
        << "the bag came after the initial data";
    RoadRule rule(sandbox);
    TouchInjector touches(glView);
    auto* list = openFromBuildingMenu<HeroUpStarMainLayer>(
        *frames, touches, kAltar, BuildingMenuLayer::kFunction, "HeroUpStarMainLayer");
    ASSERT_NE(list, nullptr);
    frames->step(kSettleFrames);

    const auto texts = [](PopLayer* popup) {
        if (auto* star = dynamic_cast<HeroUpgradeStarLayer*>(popup))
            return std::make_pair(star->itemCountLabel()->getString(),
                                  star->costLabel()->getString());
        if (auto* promote = dynamic_cast<PromoteLayer*>(popup))
            return std::make_pair(promote->itemCountLabel()->getString(),
                                  promote->costLabel()->getString());
        auto* beyond = static_cast<BeyondGodLayer*>(popup);
        return std::make_pair(beyond->itemCountLabel()->getString(),
                              beyond->costLabel()->getString());
    };
    const struct {
        int row;
        int16_t hero;
        const char* popup;
        const char* item;  // held / needed
        const char* cost;
        const char* picture;
    } steps[] = {
        // 5 stars to 6: one master book, 1600 meat.
        {0, kMage, "HeroUpgradeStarLayer", "0/1", "1600", "hero_upgrade_star"},
        // Quality 3 to elite: one silver badge, 20000 meat.
        {2, kGuardian, "PromoteLayer", "0/1", "20000", "promote"},
        // Quality 1 to 2: one book of the two held, 1000 meat.
        {1, kRanger, "BeyondGodLayer", "2/1", "1000", "beyond_god"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.popup);
        UpHeroBtn* row = list->buttonAt(step.row);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->heroId(), step.hero);
        touches.tap(2, centreOf(row->getControl()));
        auto* popup = awaitPopup<PopLayer>(*frames, step.popup);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(findPopup("HeroUpStarMainLayer", getUIRoot()), nullptr) << "the list closed";
        const auto [item, cost] = texts(popup);
        EXPECT_STREQ(item, step.item);
        EXPECT_STREQ(cost, step.cost);
        frames->step(kSettleFrames);
        rule.expectKept(step.picture);
        expectScreen(step.picture);
        touches.tap(3, centreOf(controlCalling(popup, popup, "mOnClickedHome")));
        list = awaitPopup<HeroUpStarMainLayer>(*frames, "HeroUpStarMainLayer");
        ASSERT_NE(list, nullptr) << "home leads to the list";
        EXPECT_EQ(findPopup(step.popup, getUIRoot()), nullptr);
        frames->step(kSettleFrames);
    }
    touches.tap(4, centreOf(controlCalling(list, list, "mOnClickedClose")));
    frames->step(kSettleFrames);

    BeyondGodMainLayer* beyondList = openBeyondGodMain(getUIRoot());
    ASSERT_NE(beyondList, nullptr);
    frames->step(kSettleFrames);
    BYHeroBtn* rangerRow = nullptr;
    for (int i = 0; BYHeroBtn* row = beyondList->buttonAt(i); ++i)
        if (row->heroId() == kRanger) rangerRow = row;
    ASSERT_NE(rangerRow, nullptr);
    rule.expectKept("the beyond-god list");
    expectScreen("beyond_god_list");
    touches.tap(5, centreOf(rangerRow->getControl()));
    auto* beyond = awaitPopup<BeyondGodLayer>(*frames, "BeyondGodLayer");
    ASSERT_NE(beyond, nullptr);
    EXPECT_EQ(beyond->heroId(), kRanger);
    EXPECT_FALSE(beyondList->isVisible());
    frames->step(kSettleFrames);
    rule.expectKept("the step beyond from its list");
    touches.tap(6, centreOf(controlCalling(beyond, beyond, "mOnClickedClose")));
    frames->step(kSettleFrames);
    EXPECT_EQ(findPopup("BeyondGodLayer", getUIRoot()), nullptr);

    HeroConsoleLayer* console = openHeroConsole(touches, *frames);
    ASSERT_NE(console, nullptr);
    ASSERT_EQ(console->shownHero(), kRanger);
    HeroInfoPanel* page = console->infoPanel();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(nodeBoxes::shown(page->resetBuffButton())) << "the ranger's skill can be reset";
    touches.tap(7, centreOf(page->resetBuffButton()->getControl()));
    auto* reset = awaitPopup<ResetSkillInfoLayer>(*frames, "ResetSkillInfoLayer");
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->heroId(), kRanger);
    frames->step(kSettleFrames);
    rule.expectKept("the skill reset");
    expectScreen("reset_skill");
    touches.tap(8, centreOf(controlCalling(reset, reset, "onRefresh")));
    auto* confirm = awaitPopup<ResetSkillLayer>(*frames, "ResetSkillLayer");
    ASSERT_NE(confirm, nullptr);
    frames->step(kSettleFrames);
    touches.tap(9, centreOf(controlCalling(confirm, confirm, "onClickedResetSkill")));
    NetWriter sent("NET_SIC_hero_reset_skill", 16);
    sent.u32At(8, kRanger);
    sent.u32At(12, ResetSkillLayer::kPlain);
    ASSERT_TRUE(frames->stepUntil([&] {
        const auto requests = world.server().requests();
        return std::count(requests.begin(), requests.end(), sent.bytes()) == 1;
    })) << "the reset reached the server";
    frames->step(kSettleFrames);
    rule.expectKept("the skill reset sent");
}

// The sample player whose ranger, at 7 stars, takes yellow points and whose guardian, at 6 stars
// and quality 3, needs the silver badge for his promotion.
LoopbackPlayerFile yellowPlayer() {
    LoopbackPlayerFile player = samplePlayer();
    LoopbackPlayerFile::Hero& ranger = heroOf(player, kRanger);
    ranger.quality = 4;
    ranger.star = 7;
    LoopbackPlayerFile::Hero& guardian = heroOf(player, kGuardian);
    guardian.quality = 3;
    guardian.star = 6;
    return player;
}

class SampleRoadYellowPoints : public SampleRoad {
protected:
    SampleRoadYellowPoints() : SampleRoad(yellowPlayer()) {}
};

// The hero console's information page offers the ranger's first yellow hit point (one yellow
// gem of the two held, 500 gold); the guardian's card shows his promotion, whose silver badge
// hints at the store. The battle hub's soul button offers the raised soul-drop chance, which
// the server sells for its price.
TEST_F(SampleRoadYellowPoints, TheConsoleOffersYellowPointsAndTheBadgesHintAndTheHubTheSoulDrop) {
    constexpr int32_t kSilverBadge = 202;
    playToTheVillage(false);
    ASSERT_TRUE(frames->stepUntil([] { return ItemManager::instance()->itemCount(102) == 1; }))
        << "the bag came after the initial data";
    RoadRule rule(sandbox);
    TouchInjector touches(glView);
    HeroConsoleLayer* console = openHeroConsole(touches, *frames);
    ASSERT_NE(console, nullptr);
    ASSERT_EQ(console->shownHero(), kRanger);
    HeroInfoPanel* page = console->infoPanel();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(nodeBoxes::shown(page->addHitPointsButton())) << "7 stars open the yellow points";
    touches.tap(2, centreOf(page->addHitPointsButton()));
    auto* yellow = awaitChildOf<YellowPointLayer>(*frames, uiRoot);
    ASSERT_NE(yellow, nullptr);
    EXPECT_EQ(yellow->heroType(), kRanger);
    EXPECT_STREQ(yellow->itemCountLabel()->getString(), "2/1");
    EXPECT_STREQ(yellow->resourceCostLabel()->getString(), "500");
    frames->step(kSettleFrames);
    rule.expectKept("the yellow points");
    expectScreen("yellow_point");
    touches.tap(3, centreOf(controlCalling(yellow, yellow, "onClose")));
    frames->step(kSettleFrames);
    EXPECT_EQ(childOf<YellowPointLayer>(getUIRoot()), nullptr);

    HeroTip* guardian = console->cardFor(kGuardian);
    ASSERT_NE(guardian, nullptr);
    touches.tap(4, centreOf(guardian->getControl()));
    ASSERT_TRUE(frames->stepUntil([&] { return console->shownHero() == kGuardian; }));
    frames->step(kSettleFrames);
    ASSERT_EQ(console->soulTip()->itemId(), kSilverBadge);
    touches.tap(5, centreOf(console->soulTip()->infoControl()));
    auto* hint = awaitPopup<GetItemConnectorLayer>(*frames, "GetItemConnectorLayer");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->itemId(), kSilverBadge);
    frames->step(kSettleFrames);
    // The badge's count held against the one the promotion takes.
    const std::vector<std::string> hintTexts = shownTexts(hint);
    EXPECT_EQ(std::count(hintTexts.begin(), hintTexts.end(), "0/1"), 1) << hintTexts.size();
    rule.expectKept("the badge's hint");
    expectScreen("item_connector");
    touches.tap(6, centreOf(controlCalling(hint, hint, "onClickedClose")));
    frames->step(kSettleFrames);
    EXPECT_EQ(findPopup("GetItemConnectorLayer", getUIRoot()), nullptr);
    touches.tap(7, centreOf(controlCalling(console, console, "onClose")));
    frames->step(kSettleFrames);

    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    touches.tap(8, centreOf(controlCalling(hud, hud, "mOnClickedBattle")));
    BattleSearchLayer* hub = nullptr;
    ASSERT_TRUE(frames->stepUntil([&] {
        for (PopLayer* open : openPopups())
            if (auto* found = dynamic_cast<BattleSearchLayer*>(open)) hub = found;
        return hub != nullptr;
    }));
    frames->step(kSettleFrames);
    CCControl* soul = controlCalling(hub, hub, "onSoulBtn");
    ASSERT_TRUE(soul && nodeBoxes::shown(soul)) << "a hero above quality 3 shows the soul button";
    touches.tap(9, centreOf(soul));
    auto* offer = awaitPopup<GainSoulProbability>(*frames, "GainSoulProbability");
    ASSERT_NE(offer, nullptr);
    frames->step(kSettleFrames);
    rule.expectKept("the soul-drop offer");
    expectScreen("soul_drop");
    const int32_t diamonds = world.player().diamonds;
    touches.tap(10, centreOf(controlCalling(offer, offer, "onClickedOK")));
    ASSERT_TRUE(frames->stepUntil([&] { return world.player().diamonds == diamonds - 20; }))
        << "the server sold the blue chance at its price";
    frames->step(kSettleFrames);
    rule.expectKept("the soul-drop chance bought");
}

// The frozen throne's resource lottery draws once for the lobby level's 120 diamonds: the
// server's five items are revealed, the cards turn one after another, and the items are in the
// bag on both sides.
TEST_F(SampleRoad, TheFrozenThronesResourceLotteryDrawsAndItsCardsTurn) {
    playToTheVillage(false);
    ASSERT_TRUE(frames->stepUntil([] { return ItemManager::instance()->itemCount(102) == 1; }))
        << "the bag came after the initial data";
    RoadRule rule(sandbox);
    TouchInjector touches(glView);
    auto* lottery = openFromBuildingMenu<ResGambleLayer>(
        *frames, touches, kFrozenThrone, BuildingMenuLayer::kResourceLottery, "ResGambleLayer");
    ASSERT_NE(lottery, nullptr);
    frames->step(kSettleFrames);
    rule.expectKept("the resource lottery");

    touches.tap(3, centreOf(controlCalling(lottery, lottery, "onDiam")));
    ASSERT_TRUE(frames->stepUntil([&] { return lottery->state() == GambleCycle::kShown; }))
        << "the server's items were revealed";
    EXPECT_EQ(PlayerState::instance()->record().diamonds(), 0);
    ResGambleEffectNode* cards = lottery->effect();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->shownCount(), 5u);
    ASSERT_TRUE(frames->stepUntil([&] { return cards->flipIndex() > cards->shownCount(); }))
        << "every card turned";
    frames->step(kSettleFrames);
    rule.expectKept("the resource lottery's draw");
    expectScreen("resource_lottery");

    // The first five items of the server's order, one each, on top of the sample bag.
    const std::map<int32_t, int32_t> bag = {{101, 3}, {102, 2}, {201, 1}, {301, 3}, {1101, 4}};
    for (const auto& [item, count] : bag) {
        EXPECT_EQ(ItemManager::instance()->itemCount(item), count) << item;
        int32_t atServer = 0;
        for (const LoopbackPlayerFile::Item& held : world.player().items)
            if (held.id == item) atServer = held.count;
        EXPECT_EQ(atServer, count) << item;
    }
}

}  // namespace
