#pragma once
#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/UILoader.h"

// The first-hero choice offered to a player without heroes. Stands in until the hero screens come:
// an empty layer over the HUD.
class SelectHeroLayer : public CCLayer {
public:
    // A new autoreleased layer, or null.
    static SelectHeroLayer* create();
};

class SelectHeroLayerLoader
    : public UILoader<SelectHeroLayer, CCLayerLoader, SelectHeroLayerLoader> {};
