#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/heroes/ConvertLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The compose popup of an item made from one stuff ("layout/interface/composeclew_01.ccbi").
class ConvertOneLayer : public ConvertLayer {
public:
    static ConvertOneLayer* create() { return UIFactory::createInitialised<ConvertOneLayer>(); }
};

class ConvertOneLayerLoader
    : public UILoader<ConvertOneLayer, CCLayerLoader, ConvertOneLayerLoader> {};
