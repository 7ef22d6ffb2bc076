/*
 * Adds one callback, the change-name popup, to the set the guide calls back through.
 */
#include "game/guidescreens/installGuideActions.h"

#include <vector>

#include "engine/CCLayer.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "game/account/openChangeNameLayer.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PlayerState.h"
#include "game/sim/cc_unit.h"
#include "game/ui/openPopup.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/world/GuideLookups.h"
#include "game/world/SceneView.h"
#include "game/world/SceneViewOwner.h"

namespace {

// Null when no scene runs or the running one is not a GameScene.
GameView* villageView() {
    auto* scene = dynamic_cast<GameScene*>(VillageScene::running());
    return scene ? scene->getView() : nullptr;
}

}  // namespace

void installGuideActions() {
    InstructionSystem* guide = InstructionSystem::instance();
    // Changing a copy of the present set keeps the callbacks installed before.
    InstructionSystem::Screens screens = guide->screens();
    screens.openChangeName = [] {
        // Tested when the guide calls, not at installation.
        if (villageView()) openChangeNameLayer(getUIRoot());
    };
    guide->setScreens(std::move(screens));
}
