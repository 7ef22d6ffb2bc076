#include "game/battle/CombatView.h"

#include "game/world/SceneView.h"

CombatView::~CombatView() {
    delete m_sceneView;
}

bool CombatView::init() {
    if (!CCLayer::init()) return false;
    m_sceneView = new SceneView("");
    return true;
}
