#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The popup that celebrates a new lobby level. So far what the main HUD asks of it: the level
// it is given; what it shows comes with the building panels.
class LobbyUpgradeSuccessLayer : public PopLayer {
public:
    // A new autoreleased popup, or null.
    static LobbyUpgradeSuccessLayer* create();

    void setLevel(int level) { m_level = level; }
    int level() const { return m_level; }

private:
    int m_level = -1;
};

class LobbyUpgradeSuccessLayerLoader
    : public UILoader<LobbyUpgradeSuccessLayer, CCLayerLoader, LobbyUpgradeSuccessLayerLoader> {};
