#pragma once
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The warning before an unbound account is left ("layout/interface/estimateccounts.ccbi"),
// opened inside the switch form: its cancel button ("onClickedabolish") closes it; its confirm
// button belongs to the form, which sends the switch.
class SwitchWarningLayer : public PopLayer,
                           public CCBSelectorResolver,
                           public CCNodeLoaderListener {
public:
    static constexpr char kLayout[] = "layout/interface/estimateccounts.ccbi";

    static SwitchWarningLayer* create();

    void onClickedabolish(CCObject*, CCControlEvent) { close(); }

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    // Shows itself with the ordinary dim.
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;
};

class SwitchWarningLayerLoader
    : public UILoader<SwitchWarningLayer, CCLayerLoader, SwitchWarningLayerLoader> {};
