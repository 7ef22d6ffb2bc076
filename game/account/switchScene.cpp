/*
 * Hands a new scene to the director first and purges its caches second.
 */
#include "game/account/switchScene.h"

#include "engine/CCDirector.h"

void switchScene(CCScene* scene, bool cleanup) {
    if (!scene) return;
    CCDirector* director = CCDirector::sharedDirector();
    director->replaceScene(scene, cleanup);
    director->purgeCachedData();
}
