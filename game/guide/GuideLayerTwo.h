#pragma once
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The backfill guide ("layout/interface/backfill_clew01.ccbi") the village shows after a lost
// battle while the village is young, for a player who has paid little or nothing: it invites
// him to strengthen a hero or to visit the store.
class GuideLayerTwo : public PopLayer, public CCBSelectorResolver {
public:
    // A new autoreleased popup, or null.
    static GuideLayerTwo* create();

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target,
                                                   const char* selectorName) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;

    // The hero hint, then closed.
    void okOne(CCObject* sender, CCControlEvent event);
    // The store (opened or reused) on its first page, then closed.
    void okTwo(CCObject* sender, CCControlEvent event);
    void onClose(CCObject* sender, CCControlEvent event) { close(); }
};

class GuideLayerTwoLoader : public UILoader<GuideLayerTwo, CCLayerLoader, GuideLayerTwoLoader> {};
