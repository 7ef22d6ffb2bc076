#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The achievements popup. So far what the main HUD asks of it: a refresh before it shows,
// counted; its rows (AchvItem) come with the achievement screens.
class AchievementLayer : public PopLayer {
public:
    // A new autoreleased popup, or null.
    static AchievementLayer* create();

    void refresh() { ++m_refreshes; }
    int refreshes() const { return m_refreshes; }

private:
    int m_refreshes = 0;
};

class AchievementLayerLoader
    : public UILoader<AchievementLayer, CCLayerLoader, AchievementLayerLoader> {};
