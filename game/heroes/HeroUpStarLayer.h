#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/heroes/HeroUpLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The panel of a hero's star step ("layout/interface/heroconsole_herogod.ccbi"), opened by the hero
// console's function button. Stands in until the upgrade panels come: the panel base alone.
class HeroUpStarLayer : public HeroUpLayer {
public:
    static HeroUpStarLayer* create() { return UIFactory::createInitialised<HeroUpStarLayer>(); }
};

class HeroUpStarLayerLoader
    : public UILoader<HeroUpStarLayer, CCLayerLoader, HeroUpStarLayerLoader> {};
