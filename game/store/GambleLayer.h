#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The hero lottery ("layout/interface/takeoutaward_01.ccbi"). Stands in until the lotteries come:
// it keeps the reader's animation manager it was handed and whether it was started.
class GambleLayer : public PopLayer {
public:
    static GambleLayer* create() { return UIFactory::createInitialised<GambleLayer>(); }

    void setAnimationManager(CCObject* manager) { m_manager = manager; }
    CCObject* animationManager() const { return m_manager; }
    void start() { m_started = true; }
    bool started() const { return m_started; }

private:
    CCObject* m_manager = nullptr;  // not retained; only compared
    bool m_started = false;
};

class GambleLayerLoader : public UILoader<GambleLayer, CCLayerLoader, GambleLayerLoader> {};
