/*
 * Builds and tears down the test's map scene: init makes the layer, the unattached scene view and
 * the effect manager, and the destructor undoes the last two.
 */
#include "tests/game/world/MapScene.h"

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "game/world/EffectManager.h"
#include "game/world/SceneView.h"

// The manager is unbound before its reference is dropped, and the view is detached before its
// deletion.
MapScene::~MapScene() {
    if (m_effects) {
        EffectManager::unbind(m_effects);
        m_effects->release();
    }
    if (m_sceneView) {
        m_sceneView->detach();
        delete m_sceneView;
    }
}

MapScene* MapScene::create(const std::string& mapName) {
    auto* scene = new MapScene();
    if (scene->init(mapName)) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool MapScene::init(const std::string& mapName) {
    if (!CCScene::init()) return false;
    m_view = CCLayer::create();
    m_view->setContentSize(CCDirector::sharedDirector()->getVisibleSize());
    addChild(m_view);
    m_sceneView = new SceneView(mapName);
    m_effects = new EffectManager();
    EffectManager::bindScene(m_effects, this);
    return true;
}
