#pragma once
#include "engine/CCScene.h"
#include "game/ui/VillageScene.h"
#include "game/world/SceneViewOwner.h"

class EffectManager;
class GameView;

// The village scene: the scene the game switches to once the player's data has arrived. It
// holds one GameView as its child (kept as a plain pointer: the scene graph owns it) and the
// effect manager bound to it, which the scene owns.
class GameScene : public CCScene, public SceneViewOwner, public VillageScene {
public:
    ~GameScene() override;
    // A new autoreleased scene with its view, or null when either init fails.
    static GameScene* create();
    // The village maker the program names at start-up (VillageScene::setMaker).
    static CCScene* makeVillage();
    bool init() override;

    GameView* getView() const { return m_view; }
    EffectManager* effects() const { return m_effects; }
    SceneView* sceneView() const override;
    CCLayer* uiRoot() const override;
    int32_t heroUnitOf(int32_t heroType) const override;

private:
    GameView* m_view = nullptr;
    EffectManager* m_effects = nullptr;
};
