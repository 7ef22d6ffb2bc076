#pragma once
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The backfill guide ("layout/interface/backfill_clew02.ccbi") the village shows after a lost
// battle while the village is young, for a player who has paid more than a little: it invites
// him to strengthen a hero.
class GuideLayerOne : public PopLayer, public CCBSelectorResolver {
public:
    // A new autoreleased popup, or null.
    static GuideLayerOne* create();

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target,
                                                   const char* selectorName) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;

    // The hero hint, then closed.
    void ok(CCObject* sender, CCControlEvent event);
    void onClose(CCObject* sender, CCControlEvent event) { close(); }
};

class GuideLayerOneLoader : public UILoader<GuideLayerOne, CCLayerLoader, GuideLayerOneLoader> {};
