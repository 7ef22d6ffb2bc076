#include "game/heroes/HeroInfoPanel.h"

#include "game/ui/UIFactory.h"

HeroInfoPanel* HeroInfoPanel::create() {
    return UIFactory::createInitialised<HeroInfoPanel>();
}
