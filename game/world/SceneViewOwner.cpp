#include "game/world/SceneViewOwner.h"

#include "engine/CCScene.h"

SceneView* sceneViewOf(CCScene* scene) {
    auto* owner = dynamic_cast<SceneViewOwner*>(scene);
    return owner ? owner->sceneView() : nullptr;
}
