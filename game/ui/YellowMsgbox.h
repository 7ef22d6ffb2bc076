#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The yellow-point message box of the hero console: a popup with no behaviour of its own. Its
// layout binds its buttons and named nodes to the owner that reads it, and it closes only when that
// owner closes it: a tap outside its panel does nothing.
class YellowMsgbox : public PopLayer {
public:
    // A new autoreleased popup (opaque black over the window until shown), or null.
    static YellowMsgbox* create();

    void onTouchOutside() override {}
};

class YellowMsgboxLoader : public UILoader<YellowMsgbox, CCLayerLoader, YellowMsgboxLoader> {};
