/*
 * Adds the guide's unit test to its callbacks and registers the screens' node names.
 */
#include "game/guidescreens/installGuideLocator.h"

#include "game/data/InstructionSystem.h"
#include "game/guidescreens/UILocator.h"
#include "game/world/GuideLookups.h"
#include "game/world/SceneViewOwner.h"

void installGuideLocator() {
    InstructionSystem* guide = InstructionSystem::instance();
    InstructionSystem::Screens screens = guide->screens();
    // The view is looked up at every call, so the answer follows scene changes.
    screens.hasUnit = [](int32_t typeId, int32_t side) {
        return sceneHasUnit(currentSceneView(), typeId, side);
    };
    guide->setScreens(std::move(screens));
    addScreenGuideNames(guide->guideNames());
}
