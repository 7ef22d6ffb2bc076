#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The seven-day login award. So far what the main HUD asks of it: filling, counted; the days
// and their rewards come with the reward screens.
class EnterPrizeLayer : public PopLayer {
public:
    // A new autoreleased popup, or null.
    static EnterPrizeLayer* create() { return UIFactory::createInitialised<EnterPrizeLayer>(); }

    void fill() { ++m_fills; }
    int fills() const { return m_fills; }

private:
    int m_fills = 0;
};

class EnterPrizeLayerLoader
    : public UILoader<EnterPrizeLayer, CCLayerLoader, EnterPrizeLayerLoader> {};
