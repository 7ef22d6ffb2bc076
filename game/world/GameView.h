#pragma once
#include "engine/CCLayer.h"

class SceneView;

// The village world layer: the UI root of the village, under which every popup opened in the
// village is placed, owning the village's scene view of the built-in map (detached and deleted
// with the layer). Only those roles are here so far; the village's world, which the scene view
// is attached to, and its HUD come with the village screen.
class GameView : public CCLayer {
public:
    // A new autoreleased view, or null when its init fails.
    static GameView* create();
    ~GameView() override;
    bool init() override;

    SceneView* sceneView() const { return m_sceneView; }

private:
    SceneView* m_sceneView = nullptr;  // owned
};
