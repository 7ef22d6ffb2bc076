/*
 * Makes the village's view through UIFactory, as GameScene does for itself.
 */
#include "game/ui/GameView.h"

#include "game/ui/UIFactory.h"

GameView* GameView::create() {
    return UIFactory::createInitialised<GameView>();
}
