#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The popup that announces a hero the player was given ("layout/interface/hdyx.ccbi"). Stands
// in until the reward screens come: it keeps the hero type and shows itself; the hero's
// picture, name and figures come with them.
class GainHeroLayer : public PopLayer {
public:
    // A new autoreleased popup, or null.
    static GainHeroLayer* create() { return UIFactory::createInitialised<GainHeroLayer>(); }

    // Shows the hero, with the ordinary dim.
    void setHero(int32_t heroType) {
        m_heroType = heroType;
        show(kDefaultDim);
    }
    int32_t heroType() const { return m_heroType; }

private:
    int32_t m_heroType = -1;  // none
};

class GainHeroLayerLoader : public UILoader<GainHeroLayer, CCLayerLoader, GainHeroLayerLoader> {};
