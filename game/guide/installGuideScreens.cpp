#include "game/guide/installGuideScreens.h"

#include <memory>

#include "engine/CCLayer.h"
#include "engine/core/CCArray.h"
#include "game/data/InstructionSystem.h"
#include "game/guide/GuideLayerOne.h"
#include "game/guide/GuideLayerTwo.h"
#include "game/guide/InstructionOverlays.h"
#include "game/ui/PopLayer.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/openPopup.h"
#include "game/world/GuideLookups.h"
#include "game/world/SceneView.h"
#include "game/world/SceneViewOwner.h"
#include "game/world/hasBuildingInLevelRange.h"
#include "game/world/scrollSceneViewBy.h"

namespace {

constexpr int32_t kLobbyKind = 1;
constexpr int32_t kOwnTeam = 2;

bool noVisiblePopLayer() {
    CCLayer* root = getUIRoot();
    if (!root) return false;
    if (CCArray* children = root->getChildren())
        for (CCObject* child : *children) {
            auto* popup = dynamic_cast<PopLayer*>(child);
            if (popup && popup->isVisible()) return false;
        }
    return true;
}

}  // namespace

void installGuideScreens() {
    InstructionSystem* guide = InstructionSystem::instance();
    InstructionSystem::Screens screens = guide->screens();
    screens.hasUIRoot = [] { return getUIRoot() != nullptr; };
    screens.noVisiblePopLayer = &noVisiblePopLayer;
    // Finished levels only: a lobby under upgrade counts at the level it has.
    screens.hasLobbyInLevelRange = [](int32_t minLevel, int32_t maxLevel) {
        return hasBuildingInLevelRange(currentSceneView(), kLobbyKind, kOwnTeam, minLevel, maxLevel,
                                       true);
    };
    screens.unitAtPoint = &unitAtPoint;
    screens.mapToWorld = [](const CCPoint& mapPoint, CCPoint& worldPoint) {
        SceneView* view = currentSceneView();
        if (!view) return false;
        worldPoint = view->mapToWorld(
            cc_engine::cc_point<int>{static_cast<int>(mapPoint.x), static_cast<int>(mapPoint.y)});
        return true;
    };
    screens.scrollScene = [](float dx, float dy, float seconds) {
        SceneView* view = currentSceneView();
        if (view) scrollSceneViewBy(view, dx, dy, seconds);
        return view != nullptr;
    };
    guide->setScreens(std::move(screens));
    guide->setOverlays(std::make_unique<InstructionOverlays>());
    screenOpeners().openBackfillGuide = [](CCNode* parent, int z, bool paid) {
        return paid ? openPopup("layout/interface/backfill_clew02.ccbi", "GuideLayerOne",
                                GuideLayerOneLoader::loader(), nullptr, parent, 1, 1, 1, z, 0)
                    : openPopup("layout/interface/backfill_clew01.ccbi", "GuideLayerTwo",
                                GuideLayerTwoLoader::loader(), nullptr, parent, 1, 1, 1, z, 0);
    };
}
