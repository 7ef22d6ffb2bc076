#pragma once
#include <memory>

#include "engine/CCScene.h"
#include "game/world/SceneViewOwner.h"

class EffectManager;
class ReplayView;
struct ReplayData;

// The replay scene: its view layer and the effect manager bound to it, which the scene owns.
class ReplayScene : public CCScene, public SceneViewOwner {
public:
    ~ReplayScene() override;
    // A new, initialised, autoreleased scene; null when its view cannot be made.
    static ReplayScene* create();
    bool init() override;

    ReplayView* getView() const { return m_view; }
    EffectManager* effects() const { return m_effects; }
    SceneView* sceneView() const override;

private:
    ReplayView* m_view = nullptr;  // a child
    EffectManager* m_effects = nullptr;
};

// The scene maker a replay is entered with (CloudScene::enter): a replay scene playing the
// data from its start; null when the scene cannot be made.
CCScene* makeReplayScene(const std::shared_ptr<const ReplayData>& data);
