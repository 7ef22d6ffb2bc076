#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The hint that tells where a hero's spirit item can be had
// ("layout/interface/composeclew_03.ccbi"). Stands in until the hero screens come: an empty
// popup; the item, its sources and their buttons come with them.
class ItemHeroSpiritLayer : public PopLayer {
public:
    // A new autoreleased popup, or null.
    static ItemHeroSpiritLayer* create() {
        return UIFactory::createInitialised<ItemHeroSpiritLayer>();
    }
};

class ItemHeroSpiritLayerLoader
    : public UILoader<ItemHeroSpiritLayer, CCLayerLoader, ItemHeroSpiritLayerLoader> {};
