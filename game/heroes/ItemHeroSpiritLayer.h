#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CoverButton;

// The hint that tells where a hero's spirit item can be had
// ("layout/interface/composeclew_03.ccbi"): the item's cell and name, its description, the
// battle search and the draw-prize button. Hidden once loaded; setItem fills and shows it.
class ItemHeroSpiritLayer : public PopLayer, public LayoutBindings<ItemHeroSpiritLayer> {
public:
    // The building level the king needs before the draw prize leads to a lottery.
    static constexpr int32_t kDrawPrizeKingLevel = 2;
    // The tag of the item's cell in "mHeroShow".
    static constexpr int kCellTag = 4713;

    // A new autoreleased popup, or null.
    static ItemHeroSpiritLayer* create();

    // Fills the popup for the item (which must have a row; the bag entry's when it is held) and
    // shows it; the cell counts what is held against the item's number.
    void setItem(int32_t itemId);
    int32_t itemId() const { return m_itemId; }
    // Set by the hero shop when it fills the popup for a hero's spirit item.
    bool shopMode = false;

    void onClickedClose(CCObject* sender, CCControlEvent event);
    void onClickedSearch(CCObject* sender, CCControlEvent event);
    void onClickedDrawPrize(CCObject* sender, CCControlEvent event);

    // Nodes of the layout that other screens and the tests read.
    CCLabelBMFont* searchLabel() const { return mBattleSearch; }
    CCNode* searchNode() const { return mBattleSearchNode; }
    CCNode* itemPad() const { return mHeroShow; }
    CCLabelTTF* noticeLabel() const { return mNotice; }
    CoverButton* drawPrizeNode() const { return mTakeoutAwardNode; }
    CCLabelBMFont* titleLabel() const { return mTitle; }

private:
    friend class LayoutBindings<ItemHeroSpiritLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(ItemHeroSpiritLayer& o, F&& f);
    static const LayoutButton<ItemHeroSpiritLayer> kButtons[];
    void onLayoutBound();

    int32_t m_itemId = 0;

    CCNode* mHeroShow = nullptr;  // nodes of the layout
    CCNode* mBattleSearchNode = nullptr;
    CCLabelBMFont* mTitle = nullptr;
    CoverButton* mTakeoutAwardNode = nullptr;
    CCLabelTTF* mNotice = nullptr;
    CCLabelBMFont* mBattleSearch = nullptr;
};

class ItemHeroSpiritLayerLoader
    : public UILoader<ItemHeroSpiritLayer, CCLayerLoader, ItemHeroSpiritLayerLoader> {};
