#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;
class CoverButton;

// The box that offers to buy missing gold or wood for diamonds ("layout/interface/zybz.ccbi"):
// the shortfall, its diamond price and the resource's icon. OK buys it and answers
// ExchangeResultEvent {1} (or {0} when the purchase fails), Cancel answers {0}; both close the
// box. Closing it in any way ends the research panel's wait for an exchange. A tap outside its
// panel closes it without an answer. A layout without one of its members traps when read.
class ExchangeMsgbox : public PopLayer, public LayoutBindings<ExchangeMsgbox> {
public:
    static constexpr char kLayout[] = "layout/interface/zybz.ccbi";
    // The z-order of the shortage and finish-now boxes: above the ordinary popups.
    static constexpr int kBoxZOrder = 100;

    static ExchangeMsgbox* create();

    // Shows the price and the shortfall of the type (0 gold, 1 wood; 2 is bought too) and the
    // box itself with the ordinary dim.
    void setup(int32_t type, int32_t cost, int32_t need);
    void onClickedOK(CCObject* sender, CCControlEvent event);
    void onClickedCancel(CCObject* sender, CCControlEvent event);
    void close() override;

    int32_t resourceType() const { return m_type; }
    int32_t need() const { return m_need; }

    CCLabelTTF* needLabel() const { return nNeed; }
    CCLabelBMFont* costLabel() const { return mCost; }
    CCSprite* costTypeIcon() const { return mCostType; }
    CoverButton* okButton() const { return mOKBtn; }

private:
    friend class LayoutBindings<ExchangeMsgbox>;
    template <class F>
    static void forEachMember(ExchangeMsgbox& o, F&& f) {
        f("nNeed", o.nNeed);
        f("mCost", o.mCost);
        f("mCostType", o.mCostType);
        f("mOKBtn", o.mOKBtn);
    }
    static const LayoutButton<ExchangeMsgbox> kButtons[];

    int32_t m_type = 0;
    int32_t m_need = 0;

    CCLabelTTF* nNeed = nullptr;  // the popup's tree holds these
    CCLabelBMFont* mCost = nullptr;
    CCSprite* mCostType = nullptr;
    CoverButton* mOKBtn = nullptr;
};

class ExchangeMsgboxLoader : public UILoader<ExchangeMsgbox, CCLayerLoader, ExchangeMsgboxLoader> {
};

// The exchange box under the root: the open one, or one read from its layout and added at
// z-order 100; then its setup. Nothing when the layout cannot be read or there is no root.
void openExchangeMsgbox(CCNode* root, int32_t type, int32_t cost, int32_t need);
