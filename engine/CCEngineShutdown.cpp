#include "engine/CCEngineShutdown.h"

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/platform/CCDirectorCaller.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCSpriteFrameCache.h"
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
    // Frames are named by their file alone: one kept past its director would stand for another
    // picture of that name under the next one.
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCShaderCache::purgeSharedShaderCache();
    ccGLInvalidateStateCache();
}
