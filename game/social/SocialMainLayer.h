#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The social panel (friends, chats). So far what the main HUD asks of it: showing it, which
// shows it with the ordinary dim (counted); its pages come with the social screens.
class SocialMainLayer : public PopLayer {
public:
    // A new autoreleased panel, or null.
    static SocialMainLayer* create() { return UIFactory::createInitialised<SocialMainLayer>(); }

    // Must come after the panel entered the running scene.
    void showPanel() {
        ++m_shows;
        show(kDefaultDim);
    }
    int shows() const { return m_shows; }

private:
    int m_shows = 0;
};

class SocialMainLayerLoader
    : public UILoader<SocialMainLayer, CCLayerLoader, SocialMainLayerLoader> {};
