#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The list of heroes to raise ("layout/interface/yxsx_01_xg.ccbi"), opened by the altar's
// function button. Stands in until the hero upgrade screens come: an empty popup.
class HeroUpStarMainLayer : public PopLayer {
public:
    static HeroUpStarMainLayer* create() {
        return UIFactory::createInitialised<HeroUpStarMainLayer>();
    }
};

class HeroUpStarMainLayerLoader
    : public UILoader<HeroUpStarMainLayer, CCLayerLoader, HeroUpStarMainLayerLoader> {};
