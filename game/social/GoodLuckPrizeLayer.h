#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The lucky-draw popup ("layout/interface/xycj.ccbi") the guide opens after the player's first
// name change. Stands in until the lucky-draw page comes: a plain popup, whose confirmation
// will tell the guide.
class GoodLuckPrizeLayer : public PopLayer {
public:
    // A new autoreleased popup, or null.
    static GoodLuckPrizeLayer* create();
    // Opens it under the UI root (or answers the one open) and shows it; null without a UI
    // root or a layout (logged).
    static GoodLuckPrizeLayer* open();
};

class GoodLuckPrizeLayerLoader
    : public UILoader<GoodLuckPrizeLayer, CCLayerLoader, GoodLuckPrizeLayerLoader> {};
