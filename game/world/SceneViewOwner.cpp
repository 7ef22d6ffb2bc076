#include "game/world/SceneViewOwner.h"

#include "engine/CCDirector.h"
#include "engine/CCScene.h"

SceneView* sceneViewOf(CCScene* scene) {
    auto* owner = dynamic_cast<SceneViewOwner*>(scene);
    return owner ? owner->sceneView() : nullptr;
}

SceneView* currentSceneView() {
    return sceneViewOf(CCDirector::sharedDirector()->getRunningScene());
}
