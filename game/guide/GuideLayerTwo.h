#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The backfill guide ("layout/interface/backfill_clew01.ccbi") the village shows after a lost
// battle while the village is young, for a player who has paid little or nothing. Stands in until
// the tutorial's screens come: a plain popup.
class GuideLayerTwo : public PopLayer {
public:
    // A new autoreleased popup, or null.
    static GuideLayerTwo* create();
};

class GuideLayerTwoLoader : public UILoader<GuideLayerTwo, CCLayerLoader, GuideLayerTwoLoader> {};
