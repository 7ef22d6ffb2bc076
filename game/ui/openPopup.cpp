#include "game/ui/openPopup.h"

#include "engine/CCDirector.h"
#include "game/foundation/hashName.h"
#include "game/ui/GameScene.h"
#include "game/ui/GameView.h"

GameView* getUIRoot() {
    auto* scene = dynamic_cast<GameScene*>(CCDirector::sharedDirector()->getRunningScene());
    return scene ? scene->getView() : nullptr;
}

CCNode* findPopup(const char* className, CCNode* parent) {
    if (!parent) parent = getUIRoot();
    if (!parent) return nullptr;
    return parent->getChildByTag(static_cast<int>(hashName(className)));
}
