#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/heroes/HeroStepPopup.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCSprite;
class CoverButton;

// The star step of a hero raised from the star list ("layout/interface/yxsx_02_xg.ccbi"): the
// hero, its damage and hit points now, after the step and at their best, the step's item and
// meat, and the button that takes the step. Its button is grey at the star cap of the quality,
// and otherwise while the item is short or the lobby does not allow the next star. The rest is
// HeroStepPopup's.
class HeroUpgradeStarLayer : public HeroStepPopup, public LayoutBindings<HeroUpgradeStarLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/yxsx_02_xg.ccbi";

    static HeroUpgradeStarLayer* create();

    // Fills the popup for a held hero with a hero row, and shows it.
    void setHero(int32_t type);

    // Nodes of the layout that other screens and the tests read.
    CoverButton* closeButton() const { return mCloseBtn; }
    CCNode* itemPad() const { return mItemPad; }
    CCLabelBMFont* levelLabel() const { return mLevel; }

private:
    friend class LayoutBindings<HeroUpgradeStarLayer>;
    template <class F>
    static void forEachMember(HeroUpgradeStarLayer& p, F&& f) {
        forEachStepMember(p, f);
        f("mItemPad", p.mItemPad);
        f("mQuanlityPad", p.mQuanlityPad);
        f("mLevel", p.mLevel);
        f("mCloseBtn", p.mCloseBtn);
    }
    static const LayoutButton<HeroUpgradeStarLayer> kButtons[];
    void onLayoutBound() { stepNodesBound(mLevel, mQuanlityPad); }

    void showCostAndItem();
    // Asks for the star step; the popup closes when it was sent or parked.
    void mOnClickedcalefactiveBtn(CCObject* sender, CCControlEvent event);

    CCSprite* mQuanlityPad = nullptr;  // a node of the layout

    CCNode* mItemPad = nullptr;  // nodes of the layout
    CCLabelBMFont* mLevel = nullptr;
    CoverButton* mCloseBtn = nullptr;
};

class HeroUpgradeStarLayerLoader
    : public UILoader<HeroUpgradeStarLayer, CCLayerLoader, HeroUpgradeStarLayerLoader> {};
