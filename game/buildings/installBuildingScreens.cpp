/*
 * Connects the building screens to two tables that other code calls through: the screen openers
 * and the guide's node names. The openers are small lambdas that pass their arguments on to the
 * functions of openBuildingPanels.h or to a popup's own open. The guide entries hold no panel;
 * they search the UI root anew on each call, so they keep working as panels open and close.
 */
#include "game/buildings/installBuildingScreens.h"

#include "engine/extension/CCControlButton.h"
#include "game/buildings/BarrackInfoLayer.h"
#include "game/buildings/BarrackInfoSoldierBtn.h"
#include "game/buildings/CancelUpgradeMsgbox.h"
#include "game/buildings/GoldMineInfoLayer.h"
#include "game/buildings/LobbyUpgradeLayer.h"
#include "game/buildings/OrnamentGoodsSelect.h"
#include "game/buildings/SoldierInfoLayer.h"
#include "game/buildings/TowerInfoLayer.h"
#include "game/buildings/openBuildingPanels.h"
#include "game/data/InstructionSystem.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/findChild.h"
#include "game/ui/openPopup.h"

void installBuildingScreens() {
    ScreenOpeners& openers = screenOpeners();
    // A value other than kInfo asks for the upgrade panel. The result is dropped, so a type
    // without one, such as 11, simply opens nothing.
    openers.openBuildingPanel = [](int32_t type, int32_t buildingId,
                                   ScreenOpeners::BuildingPanel panel) {
        if (panel == ScreenOpeners::BuildingPanel::kInfo)
            openInfoPanelOf(type, buildingId);
        else
            openUpgradePanelOf(type, buildingId);
    };
    openers.openLobbyPages = [](CCObject* owner, int32_t level) {
        openLobbyLevelPages(owner, level);
    };
    openers.openAnimalInfo = [](int32_t animalId) { openAnimalInfo(animalId); };
    openers.openSoldierResearch = [](CCNode* parent, int32_t labId) {
        openSoldierUpgrade(parent, labId);
    };
    // The choice takes its mode as a number: 1 changes a placed ornament, and false becomes 0.
    openers.openOrnamentChoice = [](CCNode* parent, int32_t id, int32_t kind, bool change) {
        OrnamentGoodsSelect::open(parent, id, kind, change ? 1 : 0);
    };
    openers.openSellOrnament = [](int32_t buildingId) { openSellOrnament(buildingId); };
    openers.openCancelUpgrade = [](CCNode* parent, int32_t tag) -> CCNode* {
        return CancelUpgradeMsgbox::open(parent, tag);
    };

    // The guide's names of the panels' nodes, and whether a soldier's information shows.
    InstructionSystem* guide = InstructionSystem::instance();
    guide->guideNames().add({
        {"dtsj_ok",
         []() -> CCNode* {
             // A closed panel gives null, so the guide has to expect a name without a node.
             auto* panel = findChild<LobbyUpgradeLayer>(getUIRoot());
             return panel ? panel->upgradeButton() : nullptr;
         }},
        {"jksj_ok",
         []() -> CCNode* {
             auto* panel = findChild<GoldStorageUpgradeLayer>(getUIRoot());
             return panel ? panel->upgradeButton() : nullptr;
         }},
        {"jtsj_ok",
         []() -> CCNode* {
             auto* panel = findChild<TowerUpgradeLayer>(getUIRoot());
             return panel ? panel->upgradeButton() : nullptr;
         }},
    });
    guide->guideNames().addNumbered({
        // The heads of the barracks' information panel, each opening a soldier's panel.
        {"jzdl-",
         [](int32_t index) -> CCNode* {
             auto* barrack = findChild<BarrackInfoLayer>(getUIRoot());
             // The index must be checked before headRoot is asked for it: valid ones run from 0 to
             // kHeadCount - 1.
             if (!barrack || index < 0 || index >= BarrackInfoLayer::kHeadCount) return nullptr;
             return findChild<BarrackInfoSoldierBtn>(barrack->headRoot(index));
         }},
    });

    // Starts from the guide's present set and changes one entry, so that handing the whole set
    // back keeps the other entries.
    InstructionSystem::Screens screens = guide->screens();
    screens.soldierInfoShown = [] {
        return findShownChild<SoldierInfoLayer>(getUIRoot()) != nullptr;
    };
    guide->setScreens(std::move(screens));
}
