#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCLabelTTF;

// The confirmation of a peace-shield purchase ("layout/interface/mzgm.ccbi"): the shield's price
// and a question. OK pays the shield when the player holds its price: the server is told, the
// protection and the bought shield start, and this box and the store close. Hidden until its
// goods are set; a tap outside its panel closes it.
class RefusalBattleNotice : public PopLayer, public LayoutBindings<RefusalBattleNotice> {
public:
    // A new autoreleased popup, or null.
    static RefusalBattleNotice* create();

    // Fills the box with the goods of the store table and shows it; goods the table lacks
    // leave it hidden.
    void setGoods(int32_t goodsId);
    int32_t goodsId() const { return m_goodsId; }

    void onClickedOK(CCObject* sender, CCControlEvent event);
    void onClickedClose(CCObject* sender, CCControlEvent event) { close(); }

    // Nodes of the layout that other screens and the tests read.
    CCControlButton* buyButton() const { return mBtn; }
    CCLabelBMFont* priceLabel() const { return mCost; }
    CCLabelTTF* textLabel() const { return mTTF; }

private:
    friend class LayoutBindings<RefusalBattleNotice>;
    template <class F>
    static void forEachMember(RefusalBattleNotice& o, F&& f) {
        f("mCost", o.mCost);
        f("mBtn", o.mBtn);
        f("mTTF", o.mTTF);
    }
    static const LayoutButton<RefusalBattleNotice> kButtons[];
    // Every member is required; the box hides until its goods are set.
    void onLayoutBound();

    int32_t m_goodsId = -1;

    CCLabelBMFont* mCost = nullptr;  // the popup's tree holds these
    CCControlButton* mBtn = nullptr;
    CCLabelTTF* mTTF = nullptr;
};

class RefusalBattleNoticeLoader
    : public UILoader<RefusalBattleNotice, CCLayerLoader, RefusalBattleNoticeLoader> {};
