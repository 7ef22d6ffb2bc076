#include "game/guide/GuideLayerTwo.h"

#include "game/ui/UIFactory.h"

GuideLayerTwo* GuideLayerTwo::create() {
    return UIFactory::createInitialised<GuideLayerTwo>();
}
