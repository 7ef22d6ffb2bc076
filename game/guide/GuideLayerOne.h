#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The backfill guide ("layout/interface/backfill_clew02.ccbi") the village shows after a lost
// battle while the village is young, for a player who has paid more than a little. Stands in until
// the tutorial's screens come: a plain popup.
class GuideLayerOne : public PopLayer {
public:
    // A new autoreleased popup, or null.
    static GuideLayerOne* create();
};

class GuideLayerOneLoader : public UILoader<GuideLayerOne, CCLayerLoader, GuideLayerOneLoader> {};
