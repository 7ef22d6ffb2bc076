#include "game/guidescreens/installGuideActions.h"

#include <vector>

#include "engine/CCLayer.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "game/account/openChangeNameLayer.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PlayerState.h"
#include "game/sim/cc_unit.h"
#include "game/social/AchievementLayer.h"
#include "game/ui/openPopup.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/world/GuideLookups.h"
#include "game/world/SceneView.h"
#include "game/world/SceneViewOwner.h"

namespace {

GameView* villageView() {
    auto* scene = dynamic_cast<GameScene*>(VillageScene::running());
    return scene ? scene->getView() : nullptr;
}

// The UI root's first child of the class that is visible; null without one.
template <class T>
T* shownOnUIRoot() {
    CCLayer* root = getUIRoot();
    if (!root || !root->getChildren()) return nullptr;
    for (CCObject* child : *root->getChildren()) {
        auto* found = dynamic_cast<T*>(child);
        if (found && found->isVisible()) return found;
    }
    return nullptr;
}

}  // namespace

void installGuideActions() {
    InstructionSystem* guide = InstructionSystem::instance();
    InstructionSystem::Screens screens = guide->screens();
    screens.openChangeName = [] {
        if (villageView()) openChangeNameLayer(getUIRoot());
    };
    screens.centerAchievement = [](int32_t achievementId) {
        if (AchievementLayer* list = shownOnUIRoot<AchievementLayer>())
            list->centerAchievement(achievementId);
    };
    guide->setScreens(std::move(screens));
}
