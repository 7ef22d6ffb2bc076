#pragma once
#include "engine/CCNode.h"
#include "game/ui/UIFactory.h"

class SceneView;

// Stands in for the shot-range circles until they are built: a map node that keeps its scene
// view and draws nothing yet.
class ShotRangeDisplayNode : public CCNode {
public:
    static ShotRangeDisplayNode* create() {
        return UIFactory::createInitialised<ShotRangeDisplayNode>();
    }

    void setSceneView(SceneView* view) { m_sceneView = view; }
    SceneView* sceneView() const { return m_sceneView; }

private:
    SceneView* m_sceneView = nullptr;  // not retained: the scene view outlives its map
};
