#pragma once
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CoverButton;

// The in-game store, as far as the screens that open it need it until the store itself is
// built: its back button and its two pages, the switch between them, the entry that other
// screens call and its close button ("mOnClickedClose"). It opens hidden, without the pop-in
// bounce, and a tap outside its panel does nothing. The goods grid is not built yet: clearing
// and filling a page only count.
class StoreLayer : public PopLayer,
                   public CCBMemberVariableAssigner,
                   public CCBSelectorResolver,
                   public CCNodeLoaderListener {
public:
    // A new autoreleased store, or null.
    static StoreLayer* create();

    void onTouchOutside() override {}

    // The entry of other screens: page -1 is the category page; any other page is the goods
    // page of that category with no way back to the categories. Either way the store shows.
    void showPage(int page);
    // Mode 1: the category page; mode 0: the goods page of the category, with the back button.
    void switchPage(int mode, int category);

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target,
                                                   const char* selectorName) override;
    // "mOnClickedClose" closes the store.
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    // The three page members are required; the store hides until a page is shown.
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    int currentPage() const { return m_currentPage; }
    // The goods class the store stands on, -1 for none (the category page).
    void setCurrentClass(int goodsClass) { m_currentPage = goodsClass; }
    // How often a goods page was filled, and with which category last.
    int goodsPageFills() const { return m_goodsPageFills; }
    int lastFilledCategory() const { return m_lastFilledCategory; }

    CoverButton* mBack = nullptr;  // the popup's tree holds these
    CCNode* mPageClass = nullptr;
    CCNode* mPageGoods = nullptr;

    StoreLayer() : PopLayer(false) {}

private:
    void onClickedClose(CCObject* sender, CCControlEvent event) { close(); }
    void clearGoodsPage() {}
    void fillGoodsPage(int category);

    int m_currentPage = -1;  // the goods category shown, -1 for the category page
    int m_goodsPageFills = 0;
    int m_lastFilledCategory = -1;
};

class StoreLayerLoader : public UILoader<StoreLayer, CCLayerLoader, StoreLayerLoader> {};
