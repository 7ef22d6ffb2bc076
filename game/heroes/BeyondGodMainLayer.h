#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The list of heroes for the beyond-god step ("layout/interface/yxcs_01.ccbi"). Stands in until
// the beyond-god screens come: an empty popup.
class BeyondGodMainLayer : public PopLayer {
public:
    static BeyondGodMainLayer* create() {
        return UIFactory::createInitialised<BeyondGodMainLayer>();
    }
};

class BeyondGodMainLayerLoader
    : public UILoader<BeyondGodMainLayer, CCLayerLoader, BeyondGodMainLayerLoader> {};
