#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/heroes/HeroUpLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The panel of a hero's promotion ("layout/interface/heroconsole_remove.ccbi"), opened by the hero
// console's function button. Stands in until the upgrade panels come: the panel base alone.
class HeroUpGodLayer : public HeroUpLayer {
public:
    static HeroUpGodLayer* create() { return UIFactory::createInitialised<HeroUpGodLayer>(); }
};

class HeroUpGodLayerLoader : public UILoader<HeroUpGodLayer, CCLayerLoader, HeroUpGodLayerLoader> {
};
