#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The heroes taken into battle ("layout/interface/czyx_xg.ccbi"). Stands in until the battle
// hero screens come: it counts its refreshes.
class BattleHeroLayer : public PopLayer {
public:
    static BattleHeroLayer* create() { return UIFactory::createInitialised<BattleHeroLayer>(); }

    void refresh() { ++m_refreshes; }
    int refreshes() const { return m_refreshes; }

private:
    int m_refreshes = 0;
};

class BattleHeroLayerLoader
    : public UILoader<BattleHeroLayer, CCLayerLoader, BattleHeroLayerLoader> {};
