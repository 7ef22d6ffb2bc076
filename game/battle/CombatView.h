#pragma once
#include "engine/CCLayer.h"
#include "game/ui/UIFactory.h"

class SceneView;

// Stands in for the live battle's view layer until the battle screen is built: a layer holding
// the scene view, under which the battle's popups open.
class CombatView : public CCLayer {
public:
    static CombatView* create() { return UIFactory::createInitialised<CombatView>(); }
    ~CombatView() override;
    bool init() override;

    SceneView* sceneView() const { return m_sceneView; }

private:
    SceneView* m_sceneView = nullptr;  // owned
};
