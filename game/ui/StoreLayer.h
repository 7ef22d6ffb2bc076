#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCScrollView;
class CoverButton;
class StoreRewardBtn;
struct GameEvent;
struct ShopGoods;

// The in-game store: the four resource counters and either the category page (six category
// buttons) or one goods page, a two-row grid of goods cards built from the store table. The
// cards decide their own prices, limits and purchases; the store chooses which rows become
// cards, in which order and where, and marks some with a pulsing highlight. Goods page 0 is the
// recharge page. It opens hidden, without the pop-in bounce; a tap outside its panel does
// nothing.
class StoreLayer : public PopLayer, public LayoutBindings<StoreLayer> {
public:
    static constexpr int kCategoryButtons = 6;
    static constexpr int kRechargeHighlightTag = 2132;
    static constexpr int kResourceHighlightTag = 2133;

    // A new autoreleased store, or null.
    static StoreLayer* create();
    StoreLayer();
    ~StoreLayer() override;

    void onTouchOutside() override {}
    // Takes the store off its parent and clears the store's offer mark.
    void close() override;

    // The entry of other screens: page -1 is the category page; any other page is the goods
    // page of that category with no way back to the categories. Either way the store shows.
    void showPage(int page);
    // Mode 1: the category page; mode 0: the goods page of the category, with the back button.
    void switchPage(int mode, int category);

    // The card of the goods on the page now shown, or null.
    CCNode* cardOf(int32_t goodsId) const;
    // The daily cell of the kind on the recharge page now shown, or null.
    StoreRewardBtn* rewardCellOf(int kind) const;
    // How many cells the recharge page lays out: those it makes.
    int countRechargeCells() const;

    int currentPage() const { return m_currentPage; }
    const std::map<int32_t, CCNode*>& cards() const { return m_cards; }
    CoverButton* categoryButton(int category) const { return m_categoryButtons.at(category); }
    bool hintPending() const { return m_hintPending; }

    CCScrollView* scrollView() const { return mScrollView; }
    CCLabelTTF* firstNotice() const { return mFirstNotice; }
    CoverButton* backButton() const { return mBack; }
    CCLabelBMFont* diamondLabel() const { return mDiamond; }
    CCNode* meatRoot() const { return mMeatRoot; }
    CCNode* classPage() const { return mPageClass; }
    CCNode* goodsPage() const { return mPageGoods; }
    CCNode* categoryHolder(int category) const { return mRoot[category]; }

private:
    friend class LayoutBindings<StoreLayer>;
    template <class F>
    static void forEachMember(StoreLayer& o, F&& f) {
        static const char* const kRoots[kCategoryButtons] = {"mRoot1", "mRoot2", "mRoot3",
                                                             "mRoot4", "mRoot5", "mRoot6"};
        for (int i = 0; i < kCategoryButtons; ++i) f(kRoots[i], o.mRoot[i]);
        f("mTitle", o.mTitle);
        f("mGold", o.mGold);
        f("mWood", o.mWood);
        f("mMeat", o.mMeat);
        f("mDiamond", o.mDiamond);
        f("mMeatRoot", o.mMeatRoot);
        f("mScrollView", o.mScrollView);
        f("mBack", o.mBack);
        f("mPageClass", o.mPageClass);
        f("mPageGoods", o.mPageGoods);
        f("mFirstNotice", o.mFirstNotice);
    }
    // "mOnClickedbk" shows the categories, "mOnClickedClose" closes the store.
    static const LayoutButton<StoreLayer> kButtons[];
    // The store hides until a page is shown.
    void onLayoutBound();

    // One slot of the recharge page: a goods row, or a daily cell (0 day card, 1 month card,
    // 2 month-card purchase).
    struct Cell {
        const ShopGoods* goods = nullptr;
        int rewardKind = -1;
    };
    struct Grid {
        float x0 = 0, y0 = 0, column = 0, row = 0;
    };

    void onClickedBack(CCObject* sender, CCControlEvent event) { switchPage(1, 0); }
    void onClickedClose(CCObject* sender, CCControlEvent event) { close(); }
    void onCategoryClicked(CCObject* sender, CCControlEvent event);

    void onResourceChanged(const GameEvent& event);
    void onCloseEvent(const GameEvent& event) { close(); }
    void onItemBought(const GameEvent& event) { showPage(m_currentPage); }
    void onRechargeHint(const GameEvent& event);
    void onStoreRefresh(const GameEvent& event) { refreshDailyMark(nullptr); }
    // The totals changed: the first-purchase mark follows, and a goods page shown is made again
    // in place, its cards reading the new totals (the first-purchase notice, the shop-change
    // goods' recharge condition).
    void onRecharge(const GameEvent& event);

    void refreshCounter(int type);
    void buildCategoryPage();
    void refreshDailyMark(CoverButton* button);
    void clearGoodsPage();
    void fillGoodsPage(int category);
    void fillRechargePage();
    std::vector<Cell> rechargeCells() const;
    // The metrics of a grid of n cells, and the content widened to hold them.
    Grid layOutGrid(int n);
    void place(CCNode* card, const Grid& grid, int k);
    CCNode* createGoodsCard(const ShopGoods& goods);
    CCNode* createRewardCell(int kind);
    // A card's layout read with every card class's loader; its control answers taps only.
    CoverButton* readCard(const char* layout, int noFit);
    void setHighlight(CCNode* card, int tag, bool on);

    CCNode* m_container = nullptr;  // the scroll view's, held by it
    std::array<CoverButton*, kCategoryButtons> m_categoryButtons{};
    int m_currentPage = -1;
    std::map<int32_t, CCNode*> m_cards;            // children of the container
    std::map<int, StoreRewardBtn*> m_rewardCells;  // by kind, children of the container
    int32_t m_buildableGathering = 0;
    int32_t m_buildableMilitary = 0;
    bool m_hintPending = false;
    int32_t m_hintAmount = 0;

    CCLabelBMFont* mTitle = nullptr;  // the popup's tree holds these
    CCLabelBMFont* mGold = nullptr;
    CCLabelBMFont* mWood = nullptr;
    CCLabelBMFont* mMeat = nullptr;
    CCLabelBMFont* mDiamond = nullptr;
    CCNode* mMeatRoot = nullptr;
    CCScrollView* mScrollView = nullptr;
    CoverButton* mBack = nullptr;
    CCNode* mPageClass = nullptr;
    CCNode* mPageGoods = nullptr;
    CCLabelTTF* mFirstNotice = nullptr;
    std::array<CCNode*, kCategoryButtons> mRoot{};
};

class StoreLayerLoader : public UILoader<StoreLayer, CCLayerLoader, StoreLayerLoader> {};
