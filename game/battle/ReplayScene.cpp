/*
 * Builds the scene for a replay and hands it the battle. makeReplayScene first creates the scene,
 * whose init makes the view and binds an effect manager, and only then loads the data into that
 * view.
 */
#include "game/battle/ReplayScene.h"

#include "game/battle/ReplayData.h"
#include "game/battle/ReplayView.h"
#include "game/world/EffectManager.h"

ReplayScene::~ReplayScene() {
    if (m_effects) {
        EffectManager::unbind(m_effects);
        m_effects->release();
    }
}

ReplayScene* ReplayScene::create() {
    auto* scene = new ReplayScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool ReplayScene::init() {
    if (!CCScene::init()) return false;
    m_view = ReplayView::create();
    // Leaves m_effects null, which tells the destructor there is nothing to unbind.
    if (!m_view) return false;
    m_effects = new EffectManager();
    EffectManager::bindScene(m_effects, this);
    addChild(m_view);
    return true;
}

SceneView* ReplayScene::sceneView() const {
    return m_view ? m_view->sceneView() : nullptr;
}

CCScene* makeReplayScene(const std::shared_ptr<const ReplayData>& data) {
    if (!data) return nullptr;
    ReplayScene* scene = ReplayScene::create();
    if (scene) scene->getView()->load(*data);
    return scene;
}
