#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/heroes/HeroStepPopup.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCSprite;

// The promotion of a hero raised from the star list ("layout/interface/yxcs_03.ccbi"): the
// hero, its damage and hit points now, once elite and at their best, the promotion's item and
// meat, and the button that promotes (grey while the item check fails). The rest is
// HeroStepPopup's.
class PromoteLayer : public HeroStepPopup, public LayoutBindings<PromoteLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/yxcs_03.ccbi";

    static PromoteLayer* create();

    // Fills the popup for a held hero with a hero row, and shows it.
    void setHero(int32_t type);

    // Nodes of the layout that other screens and the tests read.
    CCLabelBMFont* qualityLabel() const { return mQt; }

private:
    friend class LayoutBindings<PromoteLayer>;
    template <class F>
    static void forEachMember(PromoteLayer& p, F&& f) {
        forEachStepMember(p, f);
        f("mQtPad", p.mQtPad);
        f("mQt", p.mQt);
    }
    static const LayoutButton<PromoteLayer> kButtons[];
    void onLayoutBound() { stepNodesBound(mQt, mQtPad); }

    // Asks for the promotion; the popup closes when it was sent or parked.
    void onPromote(CCObject* sender, CCControlEvent event);

    CCSprite* mQtPad = nullptr;  // a node of the layout

    CCLabelBMFont* mQt = nullptr;  // a node of the layout
};

class PromoteLayerLoader : public UILoader<PromoteLayer, CCLayerLoader, PromoteLayerLoader> {};
