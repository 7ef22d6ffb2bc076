/*
 * Builds the village scene from one GameView and one effect manager, and passes questions about
 * the scene view, the UI root and hero units on to the view.
 */
#include "game/village/GameScene.h"

#include "game/ui/UIFactory.h"
#include "game/village/GameView.h"
#include "game/world/EffectManager.h"

GameScene::~GameScene() {
    // Null when init failed before it reached the manager.
    if (m_effects) {
        // Unbinding comes first, as the release may free the manager.
        EffectManager::unbind(m_effects);
        m_effects->release();
    }
}

GameScene* GameScene::create() {
    return UIFactory::createInitialised<GameScene>();
}

CCScene* GameScene::makeVillage() {
    return create();
}

bool GameScene::init() {
    if (!CCScene::init()) return false;
    m_view = GameView::create();
    if (!m_view) return false;
    addChild(m_view);
    m_effects = new EffectManager();
    EffectManager::bindScene(m_effects, this);
    return true;
}

SceneView* GameScene::sceneView() const {
    return m_view ? m_view->sceneView() : nullptr;
}

CCLayer* GameScene::uiRoot() const {
    return m_view;
}

int32_t GameScene::heroUnitOf(int32_t heroType) const {
    // Without a view the answer is -1, the same as for no unit.
    return m_view ? m_view->heroUnits().unitOf(heroType) : -1;
}
