#pragma once
#include <string>

#include "engine/CCScene.h"
#include "game/world/SceneViewOwner.h"

class CombatView;
class EffectManager;

// The battle scene: its view layer and the effect manager bound to it, which the scene owns.
class CombatScene : public CCScene, public SceneViewOwner {
public:
    ~CombatScene() override;
    // A new, initialised, autoreleased scene on the map; null when its view cannot be made.
    static CombatScene* create(const std::string& mapName);
    using CCScene::init;
    bool init(const std::string& mapName);

    CombatView* getView() const { return m_view; }
    EffectManager* effects() const { return m_effects; }
    SceneView* sceneView() const override;

private:
    CombatView* m_view = nullptr;  // a child
    EffectManager* m_effects = nullptr;
};

// The battle view of the running battle scene, under which the battle's popups open; null
// while another scene runs.
CombatView* getCombatUIRoot();
