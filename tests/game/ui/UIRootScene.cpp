/*
 * Makes the root layer during init and adds it to the scene, so uiRoot() is null until init has
 * run.
 */
#include "tests/game/ui/UIRootScene.h"

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "game/ui/UIFactory.h"

UIRootScene* UIRootScene::create() {
    return UIFactory::createInitialised<UIRootScene>();
}

bool UIRootScene::init() {
    if (!CCScene::init()) return false;
    m_root = CCLayer::create();
    m_root->setContentSize(CCDirector::sharedDirector()->getVisibleSize());
    addChild(m_root);
    return true;
}
