// The screens behind the village's buildings read as a player reads them, in Chinese and in
// English, at the design's shape and at a desktop's: the upgrade panels, the cancellation and
// the worker-shortage boxes, what the research lab, the hero camp, the barrack and the altar
// open inside their panels, the throne's lotteries after a draw, a building being placed, the
// boxes of the battle hub's hunt, the hub's chapters and the end of a fight (the surrender
// question, the result, the attack records and the replay). The screens the road's first walk
// reads (SampleRoadLegibilityTest.cpp) are not read again. A launch of the road costs far more
// than a reading, so each test walks several of these one after another: each walk closes what
// it opened, and the walks that change the account or the scene for good (an upgrade started,
// a draw, a building placed) come last in their launch.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/extension/CCControl.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "engine/nodes/CCSpriteBatchNode.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTextureCache.h"
#include "game/battle/BattleHeroBtn.h"
#include "game/battle/BattleHeroLayer.h"
#include "game/battle/BattleRecordLayer.h"
#include "game/battle/BattleResultLayer.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/BattleZeroLayer.h"
#include "game/battle/CombatScene.h"
#include "game/battle/CombatView.h"
#include "game/battle/InstChapterNode.h"
#include "game/battle/InstEntranceNode.h"
#include "game/battle/RecordPlayerLayer.h"
#include "game/battle/RecordSlot.h"
#include "game/battle/ReplayScene.h"
#include "game/battle/sharedBattleHub.h"
#include "game/buildings/BarrackInfoSoldierBtn.h"
#include "game/buildings/BuildingPanel.h"
#include "game/buildings/SoldierUpBtn.h"
#include "game/buildings/SoldierUpInfoLayer.h"
#include "game/buildings/SoldierUpgradeLayer.h"
#include "game/data/BattleRecordDownload.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/SoldierUpManager.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/VillageEvents.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/UpHeroBtn.h"
#include "game/sim/cc_game.h"
#include "game/store/GambleCycle.h"
#include "game/store/GambleLayer.h"
#include "game/store/NewGambleLayer.h"
#include "game/store/ResGambleEffectNode.h"
#include "game/store/ResGambleLayer.h"
#include "game/ui/ConsGoodsButton.h"
#include "game/ui/CoverButton.h"
#include "game/ui/PopLayer.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/openPopup.h"
#include "game/village/BuildingMenuLayer.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/village/hudCovers.h"
#include "game/world/MyScrollView.h"
#include "game/world/SceneView.h"
#include "game/world/UnitSprite.h"
#include "game/world/UnitView.h"
#include "tests/app/LiveLegibility.h"
#include "tests/app/PlateContent.h"
#include "tests/app/SampleRoadLegibility.h"
#include "tests/app/SampleRoadLottery.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/TouchInjector.h"

namespace legible_buildings {

using namespace legible_road;
using controlFinder::centreOf;
using controlFinder::controlCalling;
using Menu = BuildingMenuLayer;

// Frames for a centre notice to rise and stand.
constexpr int kNoticeFrames = 10;
// The sample village's buildings these walks open.
constexpr int32_t kGoldMine = 3, kGoldStorage = 4, kLoggingCamp = 5, kWoodStorage = 6, kBarrack = 7,
                  kResearchLab = 30, kHeroCamp = 32, kAltar = 35;
// The store's logging camp, which the walk places.
constexpr int32_t kLoggingCampGoods = 20005;
// The store's pages of buildings and ornaments, and the building id of a preview.
constexpr int kBuildingPages[] = {1, 3, 5};
constexpr int32_t kPreviewId = -1;
// The ranger, whose row of the altar opens his next step.
constexpr int16_t kRanger = 11;
// The sample's chapters: the first open, the second closed until the first has six stars.
constexpr int32_t kOpenChapter = 1, kClosedChapter = 2;
// The replay's first seconds, in frames of one tick.
constexpr int kReplayFrames = 100;
constexpr float kTickSeconds = 0.03f;

// --- Prices and their currency ---
// The pictures of the research's currencies: its cost's gold, a file, and the diamonds that
// finish it, a frame of an atlas.
constexpr char kGoldIcon[] = "layout/layoutpic/c_jinbi4.png";
constexpr char kDiamondIcon[] = "c_icon_diamond.png";
// How far from a price its currency's icon may stand, in points.
constexpr float kIconGap = 12;

// Whether a shown picture of the currency stands on the price label's line right before or
// after it.
bool currencyBeside(CCNode* price, const char* icon) {
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(icon);
    CCTexture2D* file = frame ? nullptr : CCTextureCache::sharedTextureCache()->addImage(icon);
    const CCRect text = nodeBoxes::worldBox(price);
    std::vector<CCSprite*> sprites;
    collectInTree(CCDirector::sharedDirector()->getRunningScene(), sprites);
    return std::any_of(sprites.begin(), sprites.end(), [&](CCSprite* sprite) {
        if (!nodeBoxes::shown(sprite)) return false;
        if (frame ? !sprite->isFrameDisplayed(frame) : sprite->getTexture() != file) return false;
        const CCRect box = nodeBoxes::worldBox(sprite);
        const float gap = std::max(box.getMinX() - text.getMaxX(), text.getMinX() - box.getMaxX());
        return box.getMidY() >= text.getMinY() && box.getMidY() <= text.getMaxY() &&
               gap >= -legibility::kSlack && gap <= kIconGap;
    });
}
// --- end of prices and their currency ---

// Whether the hunt's light shows in the hub: it belongs to the hunt's page, not to the chapters
// that page lies over.
bool huntLightShown(CCNode* hub) {
    CCTexture2D* light =
        CCTextureCache::sharedTextureCache()->addImage("layout/layoutpic/c_hunt_glow.png");
    std::vector<CCSprite*> sprites;
    collectInTree(hub, sprites);
    return std::any_of(sprites.begin(), sprites.end(), [light](CCSprite* sprite) {
        return sprite->getTexture() == light && nodeBoxes::shown(sprite);
    });
}

// Each upgrade panel the first walk leaves, in two walks.
struct UpgradePanel {
    int32_t building;
    const char* screen;
};
const UpgradePanel kProducersAndStores[] = {
    {kLoggingCamp, "the logging camp's upgrade"},
    {6, "the wood storage's upgrade"},
    {8, "the soldier camp's upgrade"},
    {kResearchLab, "the research lab's upgrade"},
};
const UpgradePanel kDefencesAndHeroBuildings[] = {
    {9, "the tower's upgrade"},
    {10, "the wall's upgrade"},
    {kHeroCamp, "the hero camp's upgrade"},
    {kAltar, "the altar's upgrade"},
};

// The readings, with the taps that reach a building's menu and the screens of its entries, and
// the walks, each from the plain village (those that leave it plain again say so).
class SampleRoadLegibleBuildings : public SampleRoadLegibility {
protected:
    GameView* village() {
        auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
        return scene ? scene->getView() : nullptr;
    }
    // The menu of the building, opened by a tap unless it shows already.
    Menu* menuOf(int32_t building, TouchInjector& touches) {
        Menu* menu = village()->buildingMenu();
        if (menu && menu->isVisible() && menu->currentBuilding() == building) return menu;
        return tapBuilding(village(), building, touches, *frames);
    }
    // The popup an entry of the building's menu opens, popped in; null (a failure reported)
    // when the menu lacks the entry or nothing opens.
    PopLayer* openEntry(int32_t building, Menu::Button entry, TouchInjector& touches) {
        Menu* menu = menuOf(building, touches);
        if (!menu) return nullptr;
        if (!menu->shows(entry)) {
            ADD_FAILURE() << "building " << building << "'s menu lacks the entry " << entry;
            return nullptr;
        }
        return openByTap(touches, menuButtonCentre(menu, entry));
    }
    // The control of the node that calls the handler, tapped.
    void tapControl(TouchInjector& touches, CCNode* node, const char* handler) {
        CCControl* control = controlCalling(node, node, handler);
        ASSERT_NE(control, nullptr) << "no control calls " << handler;
        touches.tap(1, centreOf(control));
    }
    void closeAndSettle(PopLayer* popup) {
        popup->close();
        frames->step(kSettleFrames);
    }

    // The road to the village, and where its map then stands.
    void enterTheVillage() {
        playToTheVillage(false);
        ASSERT_NE(village(), nullptr);
        MyScrollView* map = village()->sceneView()->scrollView();
        launchZoom = map->getZoomScale();
        launchOffset = map->getContentOffset();
    }
    // The village as a walk starts from: no building selected, its menu down, the map where
    // the launch showed it and the notice a walk raised faded.
    void backToTheVillage() {
        village()->deselect();
        MyScrollView* map = village()->sceneView()->scrollView();
        map->setZoomScale(launchZoom);
        map->setContentOffset(launchOffset, false);
        frames->step(kSettleFrames);
        ASSERT_TRUE(noticeFaded()) << "the notice stays";
    }
    // The popup closed, unless it went with one closed before it.
    void closeIfOpen(PopLayer* popup) {
        const std::vector<PopLayer*> shown = shownPopups();
        if (std::count(shown.begin(), shown.end(), popup) != 0) closeAndSettle(popup);
    }

    // Each upgrade panel of the list, closed again; the village is left plain.
    template <size_t count>
    void readTheUpgradePanels(const UpgradePanel (&panels)[count], TouchInjector& touches) {
        for (const UpgradePanel& entry : panels) {
            SCOPED_TRACE(entry.screen);
            PopLayer* panel = openEntry(entry.building, Menu::kUpgrade, touches);
            if (!panel) continue;
            expectLegible(entry.screen);
            closeAndSettle(panel);
        }
        backToTheVillage();
    }

    // The lobby's upgrade cancellation, and the box that offers to finish a job when the one
    // free worker is taken by another upgrade. The gold mine's upgrade stays under way.
    void readTheCancellationAndTheWorkerShortage(TouchInjector& touches) {
        PopLayer* box = openEntry(kLobbyId, Menu::kCancel, touches);
        ASSERT_NE(box, nullptr);
        expectLegible("the upgrade's cancellation");
        closeAndSettle(box);

        // The gold mine's upgrade takes the free worker; the logging camp's then waits for one.
        auto* mine = dynamic_cast<BuildingPanel*>(openEntry(kGoldMine, Menu::kUpgrade, touches));
        ASSERT_NE(mine, nullptr);
        touches.tap(1, centreOf(mine->upgradeButton()));
        frames->step(kSettleFrames);
        auto* camp = dynamic_cast<BuildingPanel*>(openEntry(kLoggingCamp, Menu::kUpgrade, touches));
        ASSERT_NE(camp, nullptr);
        PopLayer* shortage = openByTap(touches, centreOf(camp->upgradeButton()));
        ASSERT_NE(shortage, nullptr);
        expectLegible("the worker shortage");
        closeAndSettle(shortage);
    }

    // The lobby's upgrade, once the upgrade it runs is cancelled through its box.
    void readTheLobbysUpgradeOnceCancelled(TouchInjector& touches) {
        PopLayer* box = openEntry(kLobbyId, Menu::kCancel, touches);
        ASSERT_NE(box, nullptr);
        tapControl(touches, box, "onClickedOK");
        ASSERT_TRUE(frames->stepUntil([&] {
            Menu* menu = village()->buildingMenu();
            return menu && menu->isVisible() && menu->shows(Menu::kUpgrade);
        })) << "the lobby's upgrade was not cancelled";
        frames->step(kSettleFrames);
        PopLayer* panel = openEntry(kLobbyId, Menu::kUpgrade, touches);
        ASSERT_NE(panel, nullptr);
        expectLegible("the lobby's upgrade");
    }

    // The research lab's panel, an open slot's research detail, and the notice of a slot the lab
    // is too low for. The slots of the types the armory has yet to unlock are hidden. The village
    // is left plain.
    void readTheResearchLabsSlots(TouchInjector& touches) {
        auto* research =
            dynamic_cast<SoldierUpgradeLayer*>(openEntry(kResearchLab, Menu::kFunction, touches));
        ASSERT_NE(research, nullptr);
        expectLegible("the research lab");
        bool toldTooLow = false, detailed = false;
        for (int type = 0; type < SoldierUpgradeLayer::kSlotCount; ++type) {
            SoldierUpBtn* slot = research->slot(type);
            if (!slot || !nodeBoxes::shown(slot)) continue;
            SCOPED_TRACE(type);
            if (slot->state() == SoldierUpManager::kLabTooLow && !toldTooLow) {
                toldTooLow = true;
                touches.tap(1, centreOf(slot->getControl()));
                frames->step(kNoticeFrames);
                expectLegible("the research lab's notice that it is too low");
            } else if (slot->state() == SoldierUpManager::kCanResearch && !detailed &&
                       slot->soldierType() == type) {
                PopLayer* detail = openByTap(touches, centreOf(slot->getControl()));
                if (!detail) continue;
                detailed = true;
                expectLegible("a research's detail");
                auto* shown = dynamic_cast<SoldierUpInfoLayer*>(detail);
                ASSERT_NE(shown, nullptr);
                EXPECT_TRUE(currencyBeside(shown->costLabel(), kGoldIcon))
                    << "the research's cost " << shown->costLabel()->getString()
                    << " shows no gold";
                closeAndSettle(detail);
            }
        }
        EXPECT_TRUE(toldTooLow && detailed);
        closeIfOpen(research);
        backToTheVillage();
    }

    // The hero camp's panel and the heroes its slot offers, and the barrack's first soldier's
    // information. The village is left plain.
    void readTheHeroCampsChoiceAndTheBarracksSoldier(TouchInjector& touches) {
        auto* camp = dynamic_cast<BattleHeroLayer*>(openEntry(kHeroCamp, Menu::kFunction, touches));
        ASSERT_NE(camp, nullptr);
        expectLegible("the hero camp");
        ASSERT_NE(camp->slot(0), nullptr);
        PopLayer* choice = openByTap(touches, centreOf(camp->slot(0)->getControl()));
        ASSERT_NE(choice, nullptr);
        expectLegible("the heroes a camp slot offers");
        closeAndSettle(choice);
        closeIfOpen(camp);

        PopLayer* barrack = openEntry(kBarrack, Menu::kInfo, touches);
        ASSERT_NE(barrack, nullptr);
        auto* soldier = findInTree<BarrackInfoSoldierBtn>(barrack);
        ASSERT_NE(soldier, nullptr);
        PopLayer* info =
            openByTap(touches, centreOf(controlCalling(soldier, soldier, "onClickedThis")));
        ASSERT_NE(info, nullptr);
        expectLegible("a soldier's information");
        closeAndSettle(info);
        closeIfOpen(barrack);
        backToTheVillage();
    }

    // The altar's list of heroes leads to the ranger's next raising step. The village is left
    // plain.
    void readTheAltarsRaisingStep(TouchInjector& touches) {
        ASSERT_TRUE(frames->stepUntil([] { return ItemManager::instance()->itemCount(102) == 1; }))
            << "the bag came after the initial data";
        auto* altar =
            dynamic_cast<HeroUpStarMainLayer*>(openEntry(kAltar, Menu::kFunction, touches));
        ASSERT_NE(altar, nullptr);
        UpHeroBtn* ranger = altar->buttonAt(1);
        ASSERT_NE(ranger, nullptr);
        ASSERT_EQ(ranger->heroId(), kRanger);
        PopLayer* step = openByTap(touches, centreOf(ranger->getControl()));
        ASSERT_NE(step, nullptr);
        expectLegible("a hero's raising step");
        closeAndSettle(step);
        closeIfOpen(altar);
        backToTheVillage();
    }

    // The throne's hero lottery and dice, each after a draw has shown what it won (ten diamonds
    // each), the dice's free refresh box before its draw. The village is left plain.
    void readTheHeroLotteryAndTheDiceAfterADraw(TouchInjector& touches) {
        ASSERT_TRUE(frames->stepUntil([] { return ItemManager::instance()->itemCount(102) == 1; }));
        auto* heroes = dynamic_cast<GambleLayer*>(openEntry(kThrone, Menu::kFunction, touches));
        ASSERT_NE(heroes, nullptr);
        touches.tap(1, centreOf(heroes->tenDrawButton()));
        ASSERT_TRUE(frames->stepUntil([&] { return heroes->state() == GambleCycle::kShown; },
                                      kRevealWaitMs));
        frames->step(kSettleFrames);
        expectLegible("the hero lottery's ten draws");
        closeAndSettle(heroes);

        auto* dice = dynamic_cast<NewGambleLayer*>(openEntry(kThrone, Menu::kDiceLottery, touches));
        ASSERT_NE(dice, nullptr);
        PopLayer* refresh = openByTap(touches, centreOf(controlCalling(dice, dice, "onRefresh")));
        ASSERT_NE(refresh, nullptr);
        expectLegible("the dice's free refresh");
        closeAndSettle(refresh);
        tapControl(touches, dice, "onGamble");
        ASSERT_TRUE(frames->stepUntil([&] { return dice->state() == NewGambleLayer::kShowing; },
                                      kRevealWaitMs));
        frames->step(kSettleFrames);
        expectLegible("the dice's prize");
        closeIfOpen(dice);
        backToTheVillage();
    }

    // The throne's resource lottery after its diamond draw (the sample's 120 diamonds: its price
    // at the sample lobby's level) has turned its cards. The lottery stays open.
    void readTheResourceLotteryAfterADraw(TouchInjector& touches) {
        ASSERT_TRUE(frames->stepUntil([] { return ItemManager::instance()->itemCount(102) == 1; }));
        auto* resources =
            dynamic_cast<ResGambleLayer*>(openEntry(kThrone, Menu::kResourceLottery, touches));
        ASSERT_NE(resources, nullptr);
        tapControl(touches, resources, "onDiam");
        ASSERT_TRUE(frames->stepUntil([&] { return resources->state() == GambleCycle::kShown; },
                                      kRevealWaitMs));
        ResGambleEffectNode* reveal = resources->effect();
        ASSERT_NE(reveal, nullptr);
        ASSERT_TRUE(frames->stepUntil([&] { return reveal->flipIndex() > reveal->shownCount(); },
                                      kRevealWaitMs));
        frames->step(kSettleFrames);
        expectLegible("the resource lottery's draw");
    }

    // --- The research under way ---
    // A research launched from its detail: the research panel then tells its finish-now price
    // in diamonds. The research stays under way; the village is left plain.
    void readTheResearchUnderWay(TouchInjector& touches) {
        auto* research =
            dynamic_cast<SoldierUpgradeLayer*>(openEntry(kResearchLab, Menu::kFunction, touches));
        ASSERT_NE(research, nullptr);
        SoldierUpBtn* open = nullptr;
        for (int type = 0; type < SoldierUpgradeLayer::kSlotCount && !open; ++type)
            if (SoldierUpBtn* slot = research->slot(type);
                slot && nodeBoxes::shown(slot) && slot->state() == SoldierUpManager::kCanResearch)
                open = slot;
        ASSERT_NE(open, nullptr) << "no research can start";
        auto* detail =
            dynamic_cast<SoldierUpInfoLayer*>(openByTap(touches, centreOf(open->getControl())));
        ASSERT_NE(detail, nullptr);
        touches.tap(1, centreOf(detail->launchButton()->getControl()));
        ASSERT_TRUE(frames->stepUntil([research] {
            return nodeBoxes::shown(research->diamondCostLabel());
        })) << "the research did not start";
        frames->step(kSettleFrames);
        EXPECT_TRUE(currencyBeside(research->diamondCostLabel(), kDiamondIcon))
            << "the finish-now price " << research->diamondCostLabel()->getString()
            << " shows no diamond";
        closeIfOpen(research);
        backToTheVillage();
    }
    // --- end of the research under way ---

    // The storages' information once the gold mine's upgrade has spent wood: a stock well short
    // of its capacity, its bar short under its figure.
    void readTheStoragesAfterTheMinesUpgrade(TouchInjector& touches) {
        for (const auto& [building, screen] :
             {std::make_pair(kGoldStorage, "the gold storage's information"),
              std::make_pair(kWoodStorage, "the wood storage's information")}) {
            PopLayer* panel = openEntry(building, Menu::kInfo, touches);
            ASSERT_NE(panel, nullptr) << screen;
            expectLegible(screen);
            closeIfOpen(panel);
        }
        backToTheVillage();
    }

    // A building bought in the store, standing where it is placed with its OK and cancel.
    void readABuildingBeingPlaced(TouchInjector& touches) {
        auto* store = dynamic_cast<StoreLayer*>(
            openByTap(touches, centreOf(controlCalling(hud(), hud(), "mOnClickedStore"))));
        ASSERT_NE(store, nullptr);
        touches.tap(1, centreOf(store->categoryButton(1)->getControl()));
        frames->step(kSettleFrames);
        auto* card = dynamic_cast<CoverButton*>(store->cardOf(kLoggingCampGoods));
        ASSERT_NE(card, nullptr);
        touches.tap(1, centreOf(card->getControl()));
        frames->step(kSettleFrames);
        ASSERT_TRUE(nodeBoxes::shown(village()->sceneView()->confirmButton()));
        expectLegible("a building being placed");
        ASSERT_NO_FATAL_FAILURE(expectPlacementButtonsClear("the logging camp"));
        touches.tap(1, centreOf(village()->sceneView()->cancelButton()));
        frames->step(kSettleFrames);
        ASSERT_EQ(village()->unitOfBuilding(kPreviewId), nullptr) << "the cancel took no tap";
    }

    // Each building and ornament the store's pages offer comes up, from where the map stands,
    // with its OK and cancel clear of the HUD and of every other building's picture, and goes
    // with its cancel. Each is placed as its card places it, whatever the village may own.
    void placeEveryBuildingOfTheStore(TouchInjector& touches) {
        auto* store = dynamic_cast<StoreLayer*>(
            openByTap(touches, centreOf(controlCalling(hud(), hud(), "mOnClickedStore"))));
        ASSERT_NE(store, nullptr);
        std::vector<std::pair<int32_t, int32_t>> goods;  // goods id, kind
        for (int page : kBuildingPages) {
            touches.tap(1, centreOf(store->categoryButton(page)->getControl()));
            frames->step(kSettleFrames);
            for (const auto& [id, card] : store->cards())
                if (auto* building = dynamic_cast<ConsGoodsButton*>(card))
                    goods.emplace_back(id, building->kind());
            // Back to the categories, whose buttons the goods page replaced.
            touches.tap(1, centreOf(store->backButton()->getControl()));
            frames->step(kSettleFrames);
        }
        closeAndSettle(store);
        EXPECT_GE(goods.size(), 10u) << "the store's buildings";
        for (const auto& [id, kind] : goods) {
            const std::string name = "goods " + std::to_string(id);
            GameEventBus::instance()->post(PlaceNewBuildingEvent(kind, id, 0));
            frames->step(kSettleFrames);
            ASSERT_NO_FATAL_FAILURE(expectPlacementButtonsClear(name));
            touches.tap(1, centreOf(village()->sceneView()->cancelButton()));
            frames->step(kSettleFrames);
            ASSERT_EQ(village()->unitOfBuilding(kPreviewId), nullptr) << name;
        }
    }

    // The preview's OK and cancel lie whole in the window, under no control or picture of the
    // HUD and over no picture of another building.
    void expectPlacementButtonsClear(const std::string& name) {
        GameView* view = village();
        cc_engine::cc_unit* preview = view->unitOfBuilding(kPreviewId);
        ASSERT_NE(preview, nullptr) << name << " has no preview";
        const CCRect window(director->getVisibleOrigin().x, director->getVisibleOrigin().y,
                            director->getVisibleSize().width, director->getVisibleSize().height);
        for (CCControlButton* button :
             {view->sceneView()->confirmButton(), view->sceneView()->cancelButton()}) {
            ASSERT_TRUE(nodeBoxes::shown(button)) << name;
            const CCRect box = nodeBoxes::worldBox(button);
            EXPECT_TRUE(legibility::within(box, window)) << name << "'s buttons leave the window";
            EXPECT_FALSE(hudCovers(hud(), box)) << name << "'s buttons lie under the HUD";
            for (const auto& [building, unit] : view->buildingUnits().byObject()) {
                cc_engine::cc_unit* other = view->unitOfBuilding(building);
                UnitView* shown = other ? view->sceneView()->findUnitView(other) : nullptr;
                if (other == preview || !shown || !nodeBoxes::shown(shown->body())) continue;
                EXPECT_FALSE(box.intersectsRect(nodeBoxes::worldBox(shown->body())))
                    << name << "'s buttons lie over building " << building;
            }
        }
    }

    // The battle hub, opened from the HUD.
    BattleSearchLayer* openTheHub(TouchInjector& touches) {
        return dynamic_cast<BattleSearchLayer*>(
            openByTap(touches, centreOf(controlCalling(hud(), hud(), "mOnClickedBattle"))));
    }

    // The hunt's page behind the hub's door and the boxes its open and refresh buttons show. The
    // hub is closed again.
    void readTheHuntsBoxes(TouchInjector& touches) {
        BattleSearchLayer* hub = openTheHub(touches);
        ASSERT_NE(hub, nullptr);
        tapControl(touches, hub, "onClickedOpen");
        ASSERT_TRUE(
            frames->stepUntil([hub] { return hub->doorState() == BattleSearchLayer::kDoorOpen; }));
        frames->step(kSettleFrames);
        EXPECT_TRUE(huntLightShown(hub)) << "the hunt's page shows without its light";
        int boxes = 0;
        for (CCControlButton* button : {hub->huntOpenButton(), hub->huntRefreshButton()}) {
            if (!button || !nodeBoxes::shown(button)) continue;
            PopLayer* box = openByTap(touches, centreOf(button));
            if (!box) continue;
            ++boxes;
            expectLegible(button == hub->huntOpenButton() ? "the hunt's opening box"
                                                          : "the hunt's refresh box");
            closeAndSettle(box);
        }
        EXPECT_GT(boxes, 0) << "the hunt's page offers no box";
        closeAndSettle(hub);
        backToTheVillage();
    }

    // The chapter tapped on the hub's chapter list, left first for it when a chapter's stages
    // show, and the frames for what it opens.
    void tapChapter(BattleSearchLayer* hub, int32_t chapter, int settleFrames,
                    TouchInjector& touches) {
        if (hub->currentChapter() != -1) {
            tapControl(touches, hub->entranceNode(), "onExit");
            frames->step(kSettleFrames);
        }
        ASSERT_EQ(hub->currentChapter(), -1);
        ChapterItem* item = hub->chapterNode()->itemOf(chapter);
        ASSERT_NE(item, nullptr);
        touches.tap(1, centreOf(item->getControl()));
        frames->step(settleFrames);
    }

    // The hub's chapters: the open chapter's stages, a stage's detail and the chapter chest's,
    // the stage page closed by its exit, the notice of the closed chapter and the contest's
    // notice that it is not open yet. The hub is closed again.
    void readTheHubsChapters(TouchInjector& touches) {
        BattleSearchLayer* hub = openTheHub(touches);
        ASSERT_NE(hub, nullptr);
        InstEntranceNode* stages = hub->entranceNode();
        ASSERT_NE(stages, nullptr);
        ASSERT_NO_FATAL_FAILURE(tapChapter(hub, kOpenChapter, kSettleFrames, touches));
        ASSERT_EQ(hub->currentChapter(), kOpenChapter);
        expectLegible("a chapter's stages");
        EXPECT_FALSE(huntLightShown(hub)) << "the hunt's light shows between the chapters";

        touches.tap(1, centreOf(stages->item(0)->selectButton()));
        frames->step(kSettleFrames);
        ASSERT_TRUE(nodeBoxes::shown(hub->detailPage(0)));
        expectLegible("a stage's detail");
        // --- The stage's attack button ---
        EXPECT_TRUE(carriesWords(stages->item(0)->enterButton()))
            << "nothing says that the stage's button attacks it";
        // --- end of the stage's attack button ---
        ASSERT_NE(stages->chest(), nullptr);
        touches.tap(1, centreOf(stages->chest()->getControl()));
        frames->step(kNoticeFrames);
        expectLegible("the chapter chest's detail");
        // The chapter's award, due from the stars its stages won: the box the chest's get
        // button opens, closed again unclaimed.
        CCControl* get = controlCalling(stages->chest(), stages->chest(), "onGetReward");
        ASSERT_NE(get, nullptr);
        ASSERT_TRUE(nodeBoxes::shown(get)) << "the chapter's award is not offered";
        PopLayer* award = openByTap(touches, centreOf(get));
        ASSERT_NE(award, nullptr) << "the chapter's award box did not open";
        expectLegible("the chapter's award box");
        closeAndSettle(award);

        ASSERT_NO_FATAL_FAILURE(tapChapter(hub, kClosedChapter, kNoticeFrames, touches));
        expectLegible("a closed chapter's notice");

        touches.tap(1, centreOf(hub->contestDoorButton()));
        frames->step(kNoticeFrames);
        expectLegible("the contest's notice that it is not open yet");
        closeAndSettle(hub);
        backToTheVillage();
    }

    // Whether the button's picture is one of the pack's pictures with words (read by the
    // readings before).
    bool carriesWords(CCControlButton* button) {
        const CCTexture2D* texture = button->getBackgroundSprite()->getBatchNode()->getTexture();
        for (const auto& [path, words] : wordedPictures) {
            const std::optional<std::pair<unsigned, unsigned>> size =
                pngSize(CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(path));
            if (size && size->first == texture->getPixelsWide() &&
                size->second == texture->getPixelsHigh() &&
                CCTextureCache::sharedTextureCache()->addImage(path.c_str()) == texture)
                return true;
        }
        return false;
    }

    // Where the village's map stood once the launch had shown it.
    CCPoint launchOffset;
    float launchZoom = 1;
};

// The upgrade panels, then the lobby's cancellation and the worker shortage, which starts the
// gold mine's upgrade, and the storages' information after it; last the lobby's upgrade panel,
// once its upgrade is cancelled.
TEST_P(SampleRoadLegibleBuildings, TheUpgradePanelsThenTheCancellationAndTheWorkerShortage) {
    ASSERT_NO_FATAL_FAILURE(enterTheVillage());
    TouchInjector touches(glView);
    ASSERT_NO_FATAL_FAILURE(readTheUpgradePanels(kProducersAndStores, touches));
    ASSERT_NO_FATAL_FAILURE(readTheUpgradePanels(kDefencesAndHeroBuildings, touches));
    ASSERT_NO_FATAL_FAILURE(readTheCancellationAndTheWorkerShortage(touches));
    backToTheVillage();
    ASSERT_NO_FATAL_FAILURE(readTheStoragesAfterTheMinesUpgrade(touches));
    ASSERT_NO_FATAL_FAILURE(readTheLobbysUpgradeOnceCancelled(touches));
}

// What the research lab, the hero camp, the barrack and the altar open inside their panels,
// then the throne's hero lottery and dice after their draws, and last a building being placed,
// then every building of the store, each with its OK and cancel clear of what the map shows.
TEST_P(SampleRoadLegibleBuildings,
       TheLabCampBarrackAndAltarPanelsThenTheHeroLotteryTheDiceAndTheStoresBuildingsBeingPlaced) {
    ASSERT_NO_FATAL_FAILURE(enterTheVillage());
    TouchInjector touches(glView);
    ASSERT_NO_FATAL_FAILURE(readTheResearchLabsSlots(touches));
    ASSERT_NO_FATAL_FAILURE(readTheHeroCampsChoiceAndTheBarracksSoldier(touches));
    ASSERT_NO_FATAL_FAILURE(readTheAltarsRaisingStep(touches));
    ASSERT_NO_FATAL_FAILURE(readTheHeroLotteryAndTheDiceAfterADraw(touches));
    ASSERT_NO_FATAL_FAILURE(readABuildingBeingPlaced(touches));
    ASSERT_NO_FATAL_FAILURE(placeEveryBuildingOfTheStore(touches));
}

// The hub's chapters with the chapter's award box and its hunt's boxes, a research started, then
// the throne's resource lottery, whose draw spends the diamonds.
TEST_P(SampleRoadLegibleBuildings, TheHubsChaptersAndHuntThenTheResourceLotteryAfterADraw) {
    ASSERT_NO_FATAL_FAILURE(enterTheVillage());
    TouchInjector touches(glView);
    ASSERT_NO_FATAL_FAILURE(readTheHubsChapters(touches));
    ASSERT_NO_FATAL_FAILURE(readTheHuntsBoxes(touches));
    ASSERT_NO_FATAL_FAILURE(readTheResearchUnderWay(touches));
    ASSERT_NO_FATAL_FAILURE(readTheResourceLotteryAfterADraw(touches));
}

// The soul wish bought in the hub; then the end of a fight the player gives up once his hero is
// on the field: the surrender question, the defeat's result once the server has settled it, the
// saved attack in the records and its replay.
TEST_P(SampleRoadLegibleBuildings, TheFightsEnd) {
    playToTheVillage(false);
    TouchInjector touches(glView);
    auto* hub = dynamic_cast<BattleSearchLayer*>(
        openByTap(touches, centreOf(controlCalling(hud(), hud(), "mOnClickedBattle"))));
    ASSERT_NE(hub, nullptr);
    // --- The soul wish ---
    // The blue soul wish, bought from the hub's soul button: its glow lies about the button,
    // clear of the HUD's counters beside the hub.
    PopLayer* wish = openByTap(touches, centreOf(controlCalling(hub, hub, "onSoulBtn")));
    ASSERT_NE(wish, nullptr);
    expectLegible("the soul wish");
    tapControl(touches, wish, "onClickedOK");
    ASSERT_TRUE(frames->stepUntil([] { return PlayerState::instance()->soulDropKind == 1; }));
    frames->step(kSettleFrames);
    expectLegible("the battle hub with a soul wish bought");
    // --- end of the soul wish ---
    touches.tap(1, centreOf(controlCalling(hub, hub, "onClickedSearch")));
    enterSeeded<CombatScene>();
    auto* attack = dynamic_cast<CombatScene*>(director->getRunningScene());
    ASSERT_NE(attack, nullptr);
    CombatView* view = attack->getView();
    BattleZeroLayer* fightHud = view->hud();
    ASSERT_TRUE(bringAHeroOntoTheField(view, touches)) << "no hero reached the field";

    touches.tap(1, centreOf(controlCalling(fightHud, fightHud, "mOnEnd")));
    frames->step(kSettleFrames);
    auto* question = dynamic_cast<CCNode*>(fightHud->surrenderBox());
    ASSERT_NE(question, nullptr);
    expectLegible("the surrender question");
    touches.tap(1, centreOf(controlCalling(question, question, "onClickedOK")));
    ASSERT_TRUE(frames->stepUntil([view] { return view->phase() == CombatView::kEnded; }));
    ASSERT_TRUE(frames->stepUntil([] { return PlayerState::instance()->settled != 0; }));
    BattleResultLayer* result = view->resultLayer();
    ASSERT_NE(result, nullptr);
    frames->step(kSettleFrames);
    expectLegible("the battle's result");

    tapControl(touches, result, "onSave");
    frames->step(kSettleFrames);
    tapControl(touches, result, "c_Btn_xinglvse1");
    ASSERT_TRUE(frames->stepUntil([this] { return showing<GameScene>(); }));
    ASSERT_TRUE(frames->stepUntil(
        [] { return BattleRecordDownload::instance()->attackRecords().size() == 1; }));
    frames->step(kSettleFrames);
    tapControl(touches, hud(), "mOnClickedMail");
    ASSERT_TRUE(
        frames->stepUntil([] { return sharedBattleRecords && sharedBattleRecords->isRunning(); }));
    BattleRecordLayer* records = sharedBattleRecords;
    tapControl(touches, records, "onAttackPage");
    frames->step(kSettleFrames);
    ASSERT_EQ(records->attackRows().size(), 1u);
    expectLegible("the attack records");

    RecordSlot* row = records->attackRows()[0];
    tapControl(touches, row, "onClickedPlay");
    ASSERT_TRUE(frames->stepUntil([this] { return showing<ReplayScene>(); }));
    for (int i = 0; i < kReplayFrames; ++i) frames->stepBy(kTickSeconds);
    expectLegible("the replay");
    // --- The replay's plates ---
    // Each plate of the replay's controls holds what it is there for, before any star is won.
    auto* controls = findInTree<RecordPlayerLayer>(director->getRunningScene());
    ASSERT_NE(controls, nullptr);
    for (CCObject* child : *controls->getChildren())
        if (auto* plate = dynamic_cast<CCScale9Sprite*>(child))
            EXPECT_TRUE(!nodeBoxes::shown(plate) || plate_content::showsOnPlate(controls, plate))
                << "a plate of the replay stands empty at " << nodeBoxes::worldBox(plate).origin.x
                << ", " << nodeBoxes::worldBox(plate).origin.y;
    // --- end of the replay's plates ---
}

INSTANTIATE_TEST_SUITE_P(, SampleRoadLegibleBuildings, readings(), readingName);

}  // namespace legible_buildings
