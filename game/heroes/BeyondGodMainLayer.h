#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class BYHeroBtn;
class CCLabelBMFont;
class CCScrollView;

// The list of heroes for the beyond-god step ("layout/interface/yxcs_01.ccbi"): a row
// (BYHeroBtn) for every held hero, filled when the layout is read. Its nodes are required.
class BeyondGodMainLayer : public PopLayer, public LayoutBindings<BeyondGodMainLayer> {
public:
    static BeyondGodMainLayer* create();

    void clearList();
    void fillList();
    // A row of the hero read with its loader, the list its owner; null when unreadable.
    BYHeroBtn* makeButton(int32_t type);
    // The index-th row; null outside.
    BYHeroBtn* buttonAt(int index) const;

    void mOnClickedClose(CCObject* sender, CCControlEvent event);

private:
    friend class LayoutBindings<BeyondGodMainLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(BeyondGodMainLayer& o, F&& f);
    static const LayoutButton<BeyondGodMainLayer> kButtons[];
    void onLayoutBound();

    CCScrollView* mSV = nullptr;  // nodes of the layout
    CCLabelBMFont* mTitle = nullptr;
};

class BeyondGodMainLayerLoader
    : public UILoader<BeyondGodMainLayer, CCLayerLoader, BeyondGodMainLayerLoader> {};
