#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The settings popup. So far what the main HUD asks of it: showing it, with the ordinary dim
// (counted); its buttons come with the settings screens.
class GameSettingLayer : public PopLayer {
public:
    // A new autoreleased popup, or null.
    static GameSettingLayer* create() { return UIFactory::createInitialised<GameSettingLayer>(); }

    // Must come after the popup entered the running scene.
    void showSettings() {
        ++m_shows;
        show(kDefaultDim);
    }
    int shows() const { return m_shows; }

private:
    int m_shows = 0;
};

class GameSettingLayerLoader
    : public UILoader<GameSettingLayer, CCLayerLoader, GameSettingLayerLoader> {};
