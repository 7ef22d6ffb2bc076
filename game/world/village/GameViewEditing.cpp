#include "game/world/village/GameView.h"

// Stand-ins until the edit flows come: taps select nothing and no edit waits.

void GameView::onConfirm() {}

void GameView::onCancel() {}

void GameView::onClick(CCTouch*) {}

void GameView::onBuildingSetDown(cc_engine::cc_unit*) {}

void GameView::dragSelected(CCTouch*) {}

void GameView::dropSelected() {
    m_dragMode = 0;
}

void GameView::placeUnplacedBuildings() {}
