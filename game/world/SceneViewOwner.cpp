#include "game/world/SceneViewOwner.h"

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "game/ui/openPopup.h"

SceneView* sceneViewOf(CCScene* scene) {
    auto* owner = dynamic_cast<SceneViewOwner*>(scene);
    return owner ? owner->sceneView() : nullptr;
}

SceneView* currentSceneView() {
    // The battle's view while it runs (the village's while the village runs).
    if (SceneView* own = sceneViewOf(CCDirector::sharedDirector()->getRunningScene())) return own;
    // During the clouds of a scene change, the village the UI root belongs to.
    for (CCNode* node = getUIRoot(); node; node = node->getParent())
        if (auto* owner = dynamic_cast<SceneViewOwner*>(node)) return owner->sceneView();
    return nullptr;
}
