/*
 * Builds the scene of a visit when the clouds call for it and hands the village's records on to
 * the view, which init has made by then.
 */
#include "game/village/VisitScene.h"

#include "game/data/VisitData.h"
#include "game/ui/CloudScene.h"
#include "game/ui/UIFactory.h"
#include "game/village/VisitView.h"
#include "game/world/EffectManager.h"

VisitScene* VisitScene::create() {
    return UIFactory::createInitialised<VisitScene>();
}

void VisitScene::enter(const std::shared_ptr<VisitData>& data) {
    // The lambda holds its own copy of the shared pointer, so the records live on until the clouds
    // make the scene.
    CloudScene::enter(
        [data]() -> CCScene* {
            VisitScene* scene = create();
            if (scene) scene->setVisitData(data);
            return scene;
        },
        CloudScene::kThroughCloud | CloudScene::kCleanupOld);
}

VisitScene::~VisitScene() {
    // An init that stopped at the view made no manager.
    if (m_effects) {
        EffectManager::unbind(m_effects);
        m_effects->release();
    }
}

bool VisitScene::init() {
    if (!CCScene::init()) return false;
    m_view = VisitView::create();
    if (!m_view) return false;
    m_effects = new EffectManager();
    EffectManager::bindScene(m_effects, this);
    addChild(m_view);
    return true;
}

void VisitScene::setVisitData(const std::shared_ptr<VisitData>& data) {
    m_data = data;
    if (data) m_view->setVisitData(*data);
}
