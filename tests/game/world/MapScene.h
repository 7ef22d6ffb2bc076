#pragma once
#include <string>

#include "engine/CCScene.h"
#include "game/world/SceneViewOwner.h"

class CCLayer;
class EffectManager;

// A map scene of a test's own, as the village and the battle hold theirs: a plain layer as large
// as the screen under which the scene view shows its world (none until a test attaches one),
// and the effect manager bound to the scene.
class MapScene : public CCScene, public SceneViewOwner {
public:
    ~MapScene() override;
    static MapScene* create(const std::string& mapName);
    using CCScene::init;
    bool init(const std::string& mapName);

    CCLayer* getView() const { return m_view; }
    EffectManager* effects() const { return m_effects; }
    SceneView* sceneView() const override { return m_sceneView; }

private:
    CCLayer* m_view = nullptr;           // a child
    SceneView* m_sceneView = nullptr;    // owned
    EffectManager* m_effects = nullptr;  // retained
};
