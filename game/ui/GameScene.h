#pragma once
#include "engine/CCScene.h"
#include "game/ui/SceneViewOwner.h"

class EffectManager;
class GameView;

// The village scene: its world layer and the effect manager bound to it, which the scene owns.
class GameScene : public CCScene, public SceneViewOwner {
public:
    ~GameScene() override;
    // A new, initialised, autoreleased scene; null when its view cannot be made.
    static GameScene* create();
    bool init() override;

    GameView* view() const { return m_view; }
    EffectManager* effects() const { return m_effects; }
    SceneView* sceneView() const override;

private:
    GameView* m_view = nullptr;  // a child
    EffectManager* m_effects = nullptr;
};
