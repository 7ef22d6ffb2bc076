#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The backfill guide ("layout/interface/backfill_clew01.ccbi") the village shows after a lost
// battle while the village is young, for a player who has paid little or nothing: it invites
// him to strengthen a hero or to visit the store.
class GuideLayerTwo : public PopLayer, public LayoutBindings<GuideLayerTwo> {
public:
    // A new autoreleased popup, or null.
    static GuideLayerTwo* create();

    // The hero hint, then closed.
    void okOne(CCObject* sender, CCControlEvent event);
    // The store (opened or reused) on its first page, then closed.
    void okTwo(CCObject* sender, CCControlEvent event);
    void onClose(CCObject* sender, CCControlEvent event) { close(); }

private:
    friend class LayoutBindings<GuideLayerTwo>;
    template <class F>
    static void forEachMember(GuideLayerTwo&, F&&) {}
    static const LayoutButton<GuideLayerTwo> kButtons[];
};

class GuideLayerTwoLoader : public UILoader<GuideLayerTwo, CCLayerLoader, GuideLayerTwoLoader> {};
