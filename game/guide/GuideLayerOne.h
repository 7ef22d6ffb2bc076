#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The backfill guide ("layout/interface/backfill_clew02.ccbi") the village shows after a lost
// battle while the village is young, for a player who has paid more than a little: it invites
// him to strengthen a hero.
class GuideLayerOne : public PopLayer, public LayoutBindings<GuideLayerOne> {
public:
    // A new autoreleased popup, or null.
    static GuideLayerOne* create();

    // The hero hint, then closed.
    void ok(CCObject* sender, CCControlEvent event);
    void onClose(CCObject* sender, CCControlEvent event) { close(); }

private:
    friend class LayoutBindings<GuideLayerOne>;
    template <class F>
    static void forEachMember(GuideLayerOne&, F&&) {}
    static const LayoutButton<GuideLayerOne> kButtons[];
};

class GuideLayerOneLoader : public UILoader<GuideLayerOne, CCLayerLoader, GuideLayerOneLoader> {};
