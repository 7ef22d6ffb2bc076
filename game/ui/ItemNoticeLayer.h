#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The notice that items for a hero's yellow point are short: a popup with no behaviour of its own.
// Its layout binds its buttons and named nodes to the owner that reads it, and it closes only when
// that owner closes it: a tap outside its panel does nothing.
class ItemNoticeLayer : public PopLayer {
public:
    // A new autoreleased popup (opaque black over the window until shown), or null.
    static ItemNoticeLayer* create();

    void onTouchOutside() override {}
};

class ItemNoticeLayerLoader
    : public UILoader<ItemNoticeLayer, CCLayerLoader, ItemNoticeLayerLoader> {};
