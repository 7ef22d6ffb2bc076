#include "engine/CCEngineShutdown.h"

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/platform/CCDirectorCaller.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/ccGLStateCache.h"

void CCEngineShutdown() {
    CCDirectorCaller::destroy();
    if (CCDirector::directorExists()) {
        CCDirector* director = CCDirector::sharedDirector();
        if (CCScene* scene = director->getRunningScene()) {
            scene->onExit();
            scene->cleanup();
        }
        delete director;
    }
    CCPoolManager::purgePoolManager();
    CCShaderCache::purgeSharedShaderCache();
    ccGLInvalidateStateCache();
}
