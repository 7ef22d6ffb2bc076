#pragma once
#include "engine/CCNode.h"
#include "game/ui/UIFactory.h"

// Stands in for the isometric scene view that the village, battle and replay view layers hold
// until the map view is built: a plain node of its view layer.
class SceneView : public CCNode {
public:
    static SceneView* create() { return UIFactory::createInitialised<SceneView>(); }
};
