#include "game/buildings/installBuildingScreens.h"

#include "game/buildings/CancelUpgradeMsgbox.h"
#include "game/buildings/OrnamentGoodsSelect.h"
#include "game/buildings/openBuildingPanels.h"
#include "game/ui/ScreenOpeners.h"

void installBuildingScreens() {
    ScreenOpeners& openers = screenOpeners();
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
    openers.openOrnamentChoice = [](CCNode* parent, int32_t id, int32_t kind, bool change) {
        OrnamentGoodsSelect::open(parent, id, kind, change ? 1 : 0);
    };
    openers.openSellOrnament = [](int32_t buildingId) { openSellOrnament(buildingId); };
    openers.openCancelUpgrade = [](CCNode* parent, int32_t tag) -> CCNode* {
        return CancelUpgradeMsgbox::open(parent, tag);
    };
}
