#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The warning before an unbound account is left ("layout/interface/estimateccounts.ccbi"),
// opened inside the switch form: its cancel button ("onClickedabolish") closes it; its confirm
// button belongs to the form, which sends the switch.
class SwitchWarningLayer : public PopLayer, public LayoutBindings<SwitchWarningLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/estimateccounts.ccbi";

    static SwitchWarningLayer* create();

    void onClickedabolish(CCObject*, CCControlEvent) { close(); }

private:
    friend class LayoutBindings<SwitchWarningLayer>;
    template <class F>
    static void forEachMember(SwitchWarningLayer&, F&&) {}
    static const LayoutButton<SwitchWarningLayer> kButtons[];
    // Shows itself with the ordinary dim.
    void onLayoutBound();
};

class SwitchWarningLayerLoader
    : public UILoader<SwitchWarningLayer, CCLayerLoader, SwitchWarningLayerLoader> {};
