#include "game/account/LogoScene.h"

#include "engine/core/CCCommon.h"

LogoScene* LogoScene::create() {
    auto* scene = new LogoScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool LogoScene::init() {
    if (!CCScene::init()) return false;
    CCLog("LogoScene");
    return true;
}
