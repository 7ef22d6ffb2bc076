#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCNode;

// The busy popup ("layout/interface/eff_loading.ccbi", the busy animation): it blocks every
// touch while a request to a server runs and never closes itself; a tap outside its panel does
// nothing. Its opener closes it when the answer arrives.
class ScreenMutexLayer : public PopLayer {
public:
    // A new autoreleased popup, or null.
    static ScreenMutexLayer* create();

    void onTouchOutside() override {}
};

class ScreenMutexLayerLoader
    : public UILoader<ScreenMutexLayer, CCLayerLoader, ScreenMutexLayerLoader> {};

// Opens the busy popup on the parent (z-order 2, full-screen, no pop-in) at the ordinary dim,
// or answers the one open there; null when its layout cannot be read or there is no parent.
ScreenMutexLayer* openScreenMutex(CCNode* parent);
// Closes the busy popup open under the UI root, if any.
void closeScreenMutex();
