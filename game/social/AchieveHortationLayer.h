#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The achievement reward popup the village opens on entering once the tutorial is done. Stands
// in until the achievement screens come, which fill it from the server's answer to the
// give-out data request.
class AchieveHortationLayer : public PopLayer {
public:
    // A new autoreleased popup, or null.
    static AchieveHortationLayer* create();
};

class AchieveHortationLayerLoader
    : public UILoader<AchieveHortationLayer, CCLayerLoader, AchieveHortationLayerLoader> {};
