#include "game/world/EffectManager.h"

#include <climits>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "game/world/SceneViewOwner.h"

namespace {
// Effects move before anything else of the frame is updated.
constexpr int kUpdatePriority = INT_MIN + 1;
}  // namespace

void EffectManager::bindScene(EffectManager* manager, CCScene* scene) {
    manager->m_scene = scene;
    manager->m_sceneView = sceneViewOf(scene);
    manager->m_scheduler = CCDirector::sharedDirector()->getScheduler();
    manager->m_scheduler->retain();
    manager->m_scheduler->scheduleUpdateForTarget(manager, kUpdatePriority, false);
}

void EffectManager::unbind(EffectManager* manager) {
    if (!manager->m_scheduler) return;
    manager->m_scheduler->unscheduleUpdateForTarget(manager);
    manager->m_scheduler->release();
    manager->m_scheduler = nullptr;
    manager->m_scene = nullptr;
    manager->m_sceneView = nullptr;
}
