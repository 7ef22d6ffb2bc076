#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/heroes/ConvertLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The compose popup of an item made from two stuffs ("layout/interface/composeclew_02.ccbi").
class ConvertTwoLayer : public ConvertLayer {
public:
    static ConvertTwoLayer* create() { return UIFactory::createInitialised<ConvertTwoLayer>(); }
};

class ConvertTwoLayerLoader
    : public UILoader<ConvertTwoLayer, CCLayerLoader, ConvertTwoLayerLoader> {};
