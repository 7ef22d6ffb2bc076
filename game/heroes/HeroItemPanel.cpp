#include "game/heroes/HeroItemPanel.h"

#include "game/ui/UIFactory.h"

HeroItemPanel* HeroItemPanel::create() {
    return UIFactory::createInitialised<HeroItemPanel>();
}
