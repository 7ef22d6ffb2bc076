#include "game/world/GameView.h"

#include "game/ui/UIFactory.h"
#include "game/world/SceneView.h"

GameView* GameView::create() {
    return UIFactory::createInitialised<GameView>();
}

GameView::~GameView() {
    if (!m_sceneView) return;
    m_sceneView->detach();
    delete m_sceneView;
}

bool GameView::init() {
    if (!CCLayer::init()) return false;
    // The village's map; it is attached once the village's world is built.
    m_sceneView = new SceneView("");
    return true;
}
