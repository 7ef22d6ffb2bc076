#include "game/ui/HeroStoreButton.h"

#include "game/ui/UIFactory.h"

HeroStoreButton* HeroStoreButton::create() {
    return UIFactory::createInitialised<HeroStoreButton>();
}
