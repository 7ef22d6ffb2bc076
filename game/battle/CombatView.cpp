#include "game/battle/CombatView.h"

#include "game/world/SceneView.h"

bool CombatView::init() {
    if (!CCLayer::init()) return false;
    m_sceneView = SceneView::create();
    addChild(m_sceneView);
    return true;
}
