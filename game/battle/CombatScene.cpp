/*
 * Builds the battle scene in an order the destructor allows for: the view is made first, and when
 * that fails init ends before the effect manager exists, so m_effects may be null on destruction.
 * The manager is unbound before the scene gives up its reference to it.
 */
#include "game/battle/CombatScene.h"

#include "engine/CCDirector.h"
#include "game/battle/CombatView.h"
#include "game/world/EffectManager.h"

CombatScene::~CombatScene() {
    if (m_effects) {
        EffectManager::unbind(m_effects);
        m_effects->release();
    }
}

CombatScene* CombatScene::create(const std::string& mapName) {
    auto* scene = new CombatScene();
    if (scene->init(mapName)) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool CombatScene::init(const std::string& mapName) {
    if (!CCScene::init()) return false;
    m_view = CombatView::create(mapName);
    if (!m_view) return false;
    m_effects = new EffectManager();
    EffectManager::bindScene(m_effects, this);
    addChild(m_view);
    return true;
}

SceneView* CombatScene::sceneView() const {
    return m_view ? m_view->sceneView() : nullptr;
}

CombatView* getCombatUIRoot() {
    auto* scene = dynamic_cast<CombatScene*>(CCDirector::sharedDirector()->getRunningScene());
    return scene ? scene->getView() : nullptr;
}
