/*
 * Creates the scene without a village; visitData() is null until setVisitData runs.
 */
#include "game/world/village/VisitScene.h"

#include "game/ui/UIFactory.h"

VisitScene* VisitScene::create() {
    return UIFactory::createInitialised<VisitScene>();
}
