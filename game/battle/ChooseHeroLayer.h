#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The hero choice for a building's defence or a battle slot ("layout/interface/xzyx_xg.ccbi").
// Stands in until the hero choice comes: it keeps its target and mode.
class ChooseHeroLayer : public PopLayer {
public:
    static ChooseHeroLayer* create() { return UIFactory::createInitialised<ChooseHeroLayer>(); }

    void setTarget(int32_t targetId, int32_t mode) {
        m_targetId = targetId;
        m_mode = mode;
    }
    int32_t targetId() const { return m_targetId; }
    int32_t mode() const { return m_mode; }

private:
    int32_t m_targetId = -1;
    int32_t m_mode = 0;
};

class ChooseHeroLayerLoader
    : public UILoader<ChooseHeroLayer, CCLayerLoader, ChooseHeroLayerLoader> {};
