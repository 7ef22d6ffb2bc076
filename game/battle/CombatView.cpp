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

const s_building_info* CombatView::findBuildingLoot(int32_t unitId) const {
    auto found = m_loot.find(unitId);
    return found != m_loot.end() ? &found->second : nullptr;
}
