/*
 * Gives the guide its names for nodes of the building panels and its test for a shown soldier
 * popup. Each entry is a lambda that searches the UI root when called and answers null if its
 * panel is not open, so no pointer to a panel is kept between calls.
 */
#include "game/buildings/installBuildingsGuide.h"

#include "engine/extension/CCControlButton.h"
#include "game/buildings/BarrackInfoLayer.h"
#include "game/buildings/BarrackInfoSoldierBtn.h"
#include "game/buildings/GoldMineInfoLayer.h"
#include "game/buildings/LobbyUpgradeLayer.h"
#include "game/buildings/SoldierInfoLayer.h"
#include "game/buildings/TowerInfoLayer.h"
#include "game/data/InstructionSystem.h"
#include "game/ui/findChild.h"
#include "game/ui/openPopup.h"

void installBuildingsGuide() {
    InstructionSystem* guide = InstructionSystem::instance();
    guide->guideNames().add({
        {"dtsj_ok",
         []() -> CCNode* {
             auto* panel = findChild<LobbyUpgradeLayer>(getUIRoot());
             return panel ? panel->upgradeButton() : nullptr;
         }},
        {"jksj_ok",
         []() -> CCNode* {
             auto* panel = findChild<GoldStorageUpgradeLayer>(getUIRoot());
             return panel ? panel->mBtn : nullptr;
         }},
        {"jtsj_ok",
         []() -> CCNode* {
             auto* panel = findChild<TowerUpgradeLayer>(getUIRoot());
             return panel ? panel->mBtn : nullptr;
         }},
    });
    guide->guideNames().addNumbered({
        // The heads of the barracks' information panel, each opening a soldier's panel.
        {"jzdl-",
         [](int32_t index) -> CCNode* {
             auto* barrack = findChild<BarrackInfoLayer>(getUIRoot());
             // Guards the array read below: an index under 0 or from kHeadCount up answers null,
             // as does a closed panel.
             if (!barrack || index < 0 || index >= BarrackInfoLayer::kHeadCount) return nullptr;
             return findChild<BarrackInfoSoldierBtn>(barrack->mHeadRoot[index]);
         }},
    });

    // The set is read, changed in one entry and written back whole, which leaves its other entries
    // as they were.
    InstructionSystem::Screens screens = guide->screens();
    screens.soldierInfoShown = [] {
        return findShownChild<SoldierInfoLayer>(getUIRoot()) != nullptr;
    };
    guide->setScreens(std::move(screens));
}
