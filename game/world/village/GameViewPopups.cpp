#include "engine/CCDirector.h"
#include "engine/CCTouchDispatcher.h"
#include "game/ui/ModuleNoticeLayer.h"
#include "game/world/village/GameView.h"

// Stand-ins until the village's popups come, but for the data-error notice and the end of the
// step after entering, which turns touch dispatch back on.

void GameView::checkConnection() {}

void GameView::onEnterDelayed() {
    resumeTouchDispatch();
}

void GameView::showModuleNotice() {
    ModuleNoticeLayer::open(this);
}

void GameView::openBuildingMenu() {}

void GameView::completedAnimationSequenceNamed(const char*) {}
