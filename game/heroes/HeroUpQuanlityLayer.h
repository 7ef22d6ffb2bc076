#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/heroes/HeroUpLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The panel of a hero's quality (beyond-god) step ("layout/interface/heroconsole_character.ccbi"),
// opened by the hero console's function button. Stands in until the upgrade panels come: the panel
// base alone.
class HeroUpQuanlityLayer : public HeroUpLayer {
public:
    static HeroUpQuanlityLayer* create() {
        return UIFactory::createInitialised<HeroUpQuanlityLayer>();
    }
};

class HeroUpQuanlityLayerLoader
    : public UILoader<HeroUpQuanlityLayer, CCLayerLoader, HeroUpQuanlityLayerLoader> {};
