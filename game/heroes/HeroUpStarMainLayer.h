#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCScrollView;
class UpHeroBtn;

// The list of heroes to raise ("layout/interface/yxsx_01_xg.ccbi"), opened by the altar's
// function button and by the step popups' home buttons: a row (UpHeroBtn) for every held hero
// with the price of its next step, filled when the layout is read. Its scroll view is required.
class HeroUpStarMainLayer : public PopLayer, public LayoutBindings<HeroUpStarMainLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/yxsx_01_xg.ccbi";

    static HeroUpStarMainLayer* create();
    // The list open under the UI root, else one read under it, shown; null (logged) without a
    // UI root or a readable layout.
    static HeroUpStarMainLayer* open();
    // The home button of a step popup: closes it and opens the list.
    static void goHomeFrom(PopLayer* popup);

    void clearList();
    void fillList();
    // A row of the hero read with its loaders, the list its owner; null when unreadable.
    UpHeroBtn* makeButton(int32_t type);
    // The index-th row; null outside.
    UpHeroBtn* buttonAt(int index) const;

    void mOnClickedClose(CCObject* sender, CCControlEvent event);

    // Nodes of the layout that other screens and the tests read.
    CCScrollView* list() const { return mSV; }

private:
    friend class LayoutBindings<HeroUpStarMainLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(HeroUpStarMainLayer& o, F&& f);
    static const LayoutButton<HeroUpStarMainLayer> kButtons[];
    void onLayoutBound();

    CCScrollView* mSV = nullptr;  // node of the layout
};

class HeroUpStarMainLayerLoader
    : public UILoader<HeroUpStarMainLayer, CCLayerLoader, HeroUpStarMainLayerLoader> {};
