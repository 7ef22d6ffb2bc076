#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The hero information popup ("layout/interface/yxxx_xg.ccbi"). Stands in until the hero
// screens come: it keeps the hero and the companion node the opener passed.
class HeroInfoLayer : public PopLayer {
public:
    static HeroInfoLayer* create() { return UIFactory::createInitialised<HeroInfoLayer>(); }

    void setHero(int32_t heroId, CCNode* companion) {
        m_heroId = heroId;
        m_companion = companion;
    }
    int32_t heroId() const { return m_heroId; }
    CCNode* companion() const { return m_companion; }

private:
    int32_t m_heroId = -1;
    CCNode* m_companion = nullptr;  // not retained; only compared
};

class HeroInfoLayerLoader : public UILoader<HeroInfoLayer, CCLayerLoader, HeroInfoLayerLoader> {};
