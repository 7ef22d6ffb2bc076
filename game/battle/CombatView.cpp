#include "game/battle/CombatView.h"

#include "game/world/SceneView.h"

CombatView::~CombatView() {
    if (!m_sceneView) return;
    m_sceneView->detach();
    delete m_sceneView;
}

bool CombatView::init() {
    if (!CCLayer::init()) return false;
    m_sceneView = new SceneView("");
    return true;
}
