/*
 * Connects the village to the visit store and the guide by registering functions, not objects. The
 * guide gets a table of button names and a set of callbacks, and each looks up the current view or
 * HUD at the moment it is called. They therefore hold no pointer to a scene that may be gone, and
 * answer null or false, or do nothing, when the view or layer they need is not there.
 */
#include "game/village/installVillageScreens.h"

#include "engine/CCLayer.h"
#include "engine/core/CCCommon.h"
#include "engine/extension/CCControlButton.h"
#include "game/data/InstructionSystem.h"
#include "game/data/VisitStore.h"
#include "game/foundation/hashName.h"
#include "game/ui/CoverButton.h"
#include "game/ui/findChild.h"
#include "game/ui/openPopup.h"
#include "game/village/BuildingMenuLayer.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/village/SelectHeroLayer.h"
#include "game/village/VisitScene.h"
#include "game/village/ZeroLayer.h"
#include "game/village/findGuideUnit.h"
#include "game/world/hasBuildingInLevelRange.h"

namespace {

// The village view as the UI root; null in any other scene.
GameView* villageViewAsUIRoot() {
    return dynamic_cast<GameView*>(getUIRoot());
}

// The view of the running village scene, also while the clouds of a scene change run.
GameView* runningVillageView() {
    // VillageScene::running may be another kind of scene than GameScene; the cast turns that into
    // null.
    auto* scene = dynamic_cast<GameScene*>(VillageScene::running());
    return scene ? scene->getView() : nullptr;
}

// Null when the UI root is not the village view or the view has no building menu, so a guide step
// may name these buttons in any scene.
CCNode* menuButton(BuildingMenuLayer::Button which) {
    GameView* village = villageViewAsUIRoot();
    BuildingMenuLayer* menu = village ? village->buildingMenu() : nullptr;
    return menu ? menu->button(which) : nullptr;
}

// A test runs while the village's battle mode is on; the village view traps on a second start
// or a close without one, which script data must never cause.
void startCombatTest(int32_t unitType, int32_t count, int32_t x, int32_t y) {
    GameView* view = runningVillageView();
    if (!view) return;
    // The map's battle mode is the only record of a running test, so starting and closing both ask
    // it and cannot disagree.
    if (view->world().map().battle_active()) {
        CCLog("Guide: a combat test runs already; none started");
        return;
    }
    view->startCombatTest(unitType, count, cc_engine::cc_point<int32_t>{x, y});
}

void closeCombatTest() {
    GameView* view = runningVillageView();
    if (!view) return;
    // The reverse check of startCombatTest: closing goes ahead only while battle mode is on.
    if (!view->world().map().battle_active()) {
        CCLog("Guide: no combat test runs; none closed");
        return;
    }
    view->endCombatTest();
}

}  // namespace

void installVillageScreens() {
    VisitStore::instance()->setVisitScreen(&VisitScene::enter);
    InstructionSystem* guide = InstructionSystem::instance();
    guide->guideNames().add({
        {"upgrade", [] { return menuButton(BuildingMenuLayer::kUpgrade); }},
        {"imme", [] { return menuButton(BuildingMenuLayer::kFinishNow); }},
        {"func", [] { return menuButton(BuildingMenuLayer::kFunction); }},
        {"sd_ok",
         []() -> CCNode* {
             auto* hud = findChild<ZeroLayer>(getUIRoot());
             return hud ? hud->storeButton() : nullptr;
         }},
        {"fight",
         []() -> CCNode* {
             auto* hud = findChild<ZeroLayer>(getUIRoot());
             // The battle button is a wrapper, so the guide is given the control inside it, the
             // same node the HUD hangs its battle hint on.
             return hud && hud->battleButton() ? hud->battleButton()->getControl() : nullptr;
         }},
        {"achievement_btn",
         []() -> CCNode* {
             auto* hud = findChild<ZeroLayer>(getUIRoot());
             return hud ? hud->achievementButton() : nullptr;
         }},
        {"hero",
         []() -> CCNode* {
             auto* hud = findChild<ZeroLayer>(getUIRoot());
             return hud ? hud->heroButton() : nullptr;
         }},
        {"select-hero-js",
         []() -> CCNode* {
             auto* choice = findChild<SelectHeroLayer>(getUIRoot());
             return choice ? choice->jsButton() : nullptr;
         }},
        {"select-hero-dk",
         []() -> CCNode* {
             auto* choice = findChild<SelectHeroLayer>(getUIRoot());
             return choice ? choice->dkButton() : nullptr;
         }},
    });

    // Starts from a copy of the callbacks already set, so those not assigned below keep their
    // present value.
    InstructionSystem::Screens screens = guide->screens();
    screens.findGuideUnit = &findGuideUnit;
    screens.selectedUnit = []() -> cc_engine::cc_unit* {
        GameView* village = villageViewAsUIRoot();
        return village ? village->selected() : nullptr;
    };
    screens.hasBuilding = [](int32_t kind, int32_t side, int32_t minLevel, int32_t maxLevel,
                             bool ignoreUpgrade) {
        GameView* village = villageViewAsUIRoot();
        // The null test comes first, so the scene view is asked for only when there is a village;
        // elsewhere the answer is false.
        return village && hasBuildingInLevelRange(village->sceneView(), kind, side, minLevel,
                                                  maxLevel, ignoreUpgrade);
    };
    screens.startCombatTest = &startCombatTest;
    screens.closeCombatTest = &closeCombatTest;
    screens.setHeroLeadPending = [](bool pending) {
        CCLayer* root = getUIRoot();
        // Looks only among the root's direct children, by the tag made from the layer's name. The
        // HUD must have been added under that same hash, otherwise the flag is dropped silently.
        auto* hud = dynamic_cast<ZeroLayer*>(
            root ? root->getChildByTag(static_cast<int>(hashName("ZeroLayer"))) : nullptr);
        if (hud) hud->setHeroLeadPending(pending ? 1 : 0);
    };
    // The assignments above changed only the local copy; they take effect with this call.
    guide->setScreens(std::move(screens));
}
