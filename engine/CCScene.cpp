/*
 * Builds a scene sized to the director's window; with no director, create returns null.
 */
#include "engine/CCScene.h"

#include "engine/CCDirector.h"

CCScene::CCScene() {
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCScene* CCScene::create() {
    auto* scene = new CCScene();
    if (!scene->init()) {
        // Not yet autoreleased, so the failed scene is deleted directly.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool CCScene::init() {
    if (!CCDirector::directorExists()) return false;
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}
