/*
 * Brings up the base layer first, then creates the scene view and adds it as a child.
 */
#include "game/world/GameView.h"

#include "game/ui/UIFactory.h"
#include "game/world/SceneView.h"

GameView* GameView::create() {
    return UIFactory::createInitialised<GameView>();
}

bool GameView::init() {
    if (!CCLayer::init()) return false;
    m_sceneView = SceneView::create();
    addChild(m_sceneView);
    return true;
}
