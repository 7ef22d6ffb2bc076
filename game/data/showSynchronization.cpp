#include "game/data/showSynchronization.h"

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/core/CCCommon.h"

namespace {
// Object ids are never reused, so a scene that is gone cannot pass for the running one.
uint32_t runningSceneId() {
    if (!CCDirector::directorExists()) return 0;
    const CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    return scene ? scene->m_uID : 0;
}
}  // namespace

void showSynchronization(int32_t mode, int32_t flag) {
    CCLog("showSynchronization(%d, %d)", mode, flag);
    SynchronizationRequests* requests = SynchronizationRequests::instance();
    requests->add(mode, runningSceneId());
    if (requests->opener()) requests->opener()(mode, flag);
}

bool SynchronizationRequests::requestedOnRunningScene() const {
    return m_sceneId != 0 && m_sceneId == runningSceneId();
}
