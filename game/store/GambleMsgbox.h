#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CoverButton;

// The confirmation of a dice pool refresh ("layout/interface/refurbish.ccbi"): free, or paid
// with its price shown. Confirming sends the refresh (paying a paid one) and closes the box;
// closing it or a tap outside its panel asks nothing. A layout without one of its members
// traps when read.
class GambleMsgbox : public PopLayer, public LayoutBindings<GambleMsgbox> {
public:
    static constexpr char kLayout[] = "layout/interface/refurbish.ccbi";

    static GambleMsgbox* create();
    // The box under the root (the open one, or one read from its layout) set up for the
    // refresh; null when it cannot be opened.
    static GambleMsgbox* open(CCNode* root, bool paid, int32_t price);

    // Paid: the price on its pad; free: the free button. Then shown with the ordinary dim.
    void setup(bool paid, int32_t price);
    void onClose(CCObject* sender, CCControlEvent event);
    void onConfirm(CCObject* sender, CCControlEvent event);
    bool paid() const { return m_paid; }

    // Nodes of the layout that other screens and the tests read.
    CCLabelBMFont* priceLabel() const { return mCost; }
    CoverButton* freeButton() const { return mFreeBtn; }
    CCNode* paidPad() const { return mRefPad; }

private:
    friend class LayoutBindings<GambleMsgbox>;
    template <class F>
    static void forEachMember(GambleMsgbox& o, F&& f) {
        f("mRefPad", o.mRefPad);
        f("mFreeBtn", o.mFreeBtn);
        f("mBtn", o.mBtn);
        f("mCost", o.mCost);
    }
    static const LayoutButton<GambleMsgbox> kButtons[];
    // Checks the members and hides the box until it is set up.
    void onLayoutBound();

    bool m_paid = false;

    CoverButton* mBtn = nullptr;

    CCNode* mRefPad = nullptr;  // the box's tree holds these
    CoverButton* mFreeBtn = nullptr;
    CCLabelBMFont* mCost = nullptr;
};

class GambleMsgboxLoader : public UILoader<GambleMsgbox, CCLayerLoader, GambleMsgboxLoader> {};
