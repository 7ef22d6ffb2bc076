#pragma once
#include "engine/CCLayer.h"
#include "game/ui/createNode.h"

class SceneView;

// Stands in for the village world layer until the village is built: a layer holding the scene
// view, under which the popups of the village open.
class GameView : public CCLayer {
public:
    static GameView* create() { return createNode<GameView>(); }
    bool init() override;

    SceneView* sceneView() const { return m_sceneView; }

private:
    SceneView* m_sceneView = nullptr;  // a child
};
