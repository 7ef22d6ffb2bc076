#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The popup that sells a raised chance of blue or purple soul drops. So far only the popup the
// battle hub opens and shows; its choices, prices and waits come with the purchase itself.
class GainSoulProbability : public PopLayer {
public:
    // A new autoreleased popup, or null.
    static GainSoulProbability* create() {
        return UIFactory::createInitialised<GainSoulProbability>();
    }
    GainSoulProbability() : PopLayer(true) {}

    // Shows the popup.
    void showFor() {
        setVisible(true);
        show(kDefaultDim);
    }
};

class GainSoulProbabilityLoader
    : public UILoader<GainSoulProbability, CCLayerLoader, GainSoulProbabilityLoader> {};
