#include "game/guidescreens/installGuideLocator.h"

#include <memory>

#include "game/data/InstructionSystem.h"
#include "game/guidescreens/UILocator.h"
#include "game/guidescreens/findGuideUnit.h"
#include "game/ui/openPopup.h"
#include "game/village/GameView.h"
#include "game/world/GuideLookups.h"
#include "game/world/SceneViewOwner.h"
#include "game/world/hasBuildingInLevelRange.h"

namespace {

GameView* installGuideLocatorVillageView() {
    return dynamic_cast<GameView*>(getUIRoot());
}

}  // namespace

void installGuideLocator() {
    InstructionSystem* guide = InstructionSystem::instance();
    InstructionSystem::Screens screens = guide->screens();
    auto locator = std::make_shared<const UILocator>();
    screens.uiNode = [locator](const std::string& name) { return locator->locate(name); };
    screens.hasUnit = [](int32_t typeId, int32_t side) {
        return sceneHasUnit(currentSceneView(), typeId, side);
    };
    screens.findGuideUnit = &findGuideUnit;
    screens.selectedUnit = []() -> cc_engine::cc_unit* {
        GameView* village = installGuideLocatorVillageView();
        return village ? village->selected() : nullptr;
    };
    screens.hasBuilding = [](int32_t kind, int32_t side, int32_t minLevel, int32_t maxLevel,
                             bool ignoreUpgrade) {
        GameView* village = installGuideLocatorVillageView();
        return village && hasBuildingInLevelRange(village->sceneView(), kind, side, minLevel,
                                                  maxLevel, ignoreUpgrade);
    };
    guide->setScreens(std::move(screens));
}
