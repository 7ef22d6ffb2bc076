#include "game/guide/GuideLayerOne.h"

#include "game/ui/UIFactory.h"

GuideLayerOne* GuideLayerOne::create() {
    return UIFactory::createInitialised<GuideLayerOne>();
}
