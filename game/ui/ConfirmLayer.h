#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The confirmation before diamonds are spent on a hero's yellow point: a popup with no behaviour of
// its own. Its layout binds its buttons and named nodes to the owner that reads it, and it closes
// only when that owner closes it: a tap outside its panel does nothing.
class ConfirmLayer : public PopLayer {
public:
    // A new autoreleased popup (opaque black over the window until shown), or null.
    static ConfirmLayer* create();

    void onTouchOutside() override {}
};

class ConfirmLayerLoader : public UILoader<ConfirmLayer, CCLayerLoader, ConfirmLayerLoader> {};
