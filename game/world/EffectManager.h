#pragma once
#include "engine/core/CCObject.h"

class CCScene;
class CCScheduler;
class SceneView;

// The effects of one scene. Until the effects themselves are built this stands in for the
// manager with its binding alone: bound, it knows its scene and the scene's view and is updated
// every frame before the ordinary updates; unbound, it is updated no more.
class EffectManager : public CCObject {
public:
    // Keeps the scene (not retained: the scene owns the manager) and its scene view, and
    // schedules the per-frame update with the director's scheduler, which it retains until
    // unbound, so that a scene released after the director still unbinds safely.
    static void bindScene(EffectManager* manager, CCScene* scene);
    static void unbind(EffectManager* manager);

    CCScene* scene() const { return m_scene; }
    SceneView* sceneView() const { return m_sceneView; }
    bool isBound() const { return m_scene != nullptr; }

private:
    CCScene* m_scene = nullptr;
    SceneView* m_sceneView = nullptr;
    CCScheduler* m_scheduler = nullptr;
};
