/*
 * Builds an autoreleased scene whose init sets a one-shot timer; when kReloadDelay has passed, the
 * timer applies the language setting. The caller must run or retain the scene.
 */
#include "game/data/ChangeLangScene.h"

#include "engine/CCScheduler.h"
#include "game/data/LanguageSetting.h"

ChangeLangScene* ChangeLangScene::create() {
    auto* scene = new ChangeLangScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool ChangeLangScene::init() {
    if (!CCScene::init()) return false;
    scheduleOnce(schedule_selector(ChangeLangScene::reload), kReloadDelay);
    return true;
}

void ChangeLangScene::reload(float) {
    LanguageSetting::instance()->apply();
}
