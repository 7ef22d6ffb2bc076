/*
 * Builds the village scene: init makes the game view and adds it as a child, failing if either
 * step fails.
 */
#include "game/ui/GameScene.h"

#include "game/ui/GameView.h"
#include "game/ui/UIFactory.h"

GameScene* GameScene::create() {
    return UIFactory::createInitialised<GameScene>();
}

bool GameScene::init() {
    if (!CCScene::init()) return false;
    m_view = GameView::create();
    if (!m_view) return false;
    addChild(m_view);
    return true;
}
