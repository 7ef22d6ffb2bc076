#pragma once
#include <cstdint>

#include "game/ui/GoodsCard.h"
#include "game/ui/LayoutBindings.h"

class CCLabelBMFont;
class CCSprite;

// A daily cell of the recharge page: kDayCard the day card's 60 diamonds a day, kMonthCard the
// month card's 100 while its days last, kMonthCardPurchase the money product that starts the
// month card. A claim tells the server and marks the card taken at once; the purchase goes
// through the account platform once, and its days come with the server's recharge.
class StoreRewardBtn : public GoodsCard, public LayoutBindings<StoreRewardBtn> {
public:
    enum Kind : int { kDayCard = 0, kMonthCard = 1, kMonthCardPurchase = 2 };
    static constexpr int32_t kMonthCardGoods = 12001;

    static StoreRewardBtn* create();

    // Fills the cell of the kind; the purchase's goods row gives its diamonds and price.
    void setup(int kind, int32_t goodsId);
    // The purchase cell of the goods.
    void setGoods(int32_t goodsId) override { setup(kMonthCardPurchase, goodsId); }
    int kind() const { return m_kind; }
    bool isGray() const { return m_gray; }
    void update(float dt) override;

    // Every member is required; the cell hides until it is set up.
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    // The press: a claim or the purchase.
    void onClicked();

    CCLabelBMFont* monthRemainLabel() const { return mMonthRemain; }
    CCNode* takenMark() const { return mGet; }
    CCLabelBMFont* diamondLabel() const { return mDiam; }
    CCLabelBMFont* priceLabel() const { return mCostRMB; }

private:
    friend class LayoutBindings<StoreRewardBtn>;
    template <class F>
    static void forEachMember(StoreRewardBtn& o, F&& f) {
        f("mDiam", o.mDiam);
        f("mIcon", o.mIcon);
        f("mDailyTitle", o.mDailyTitle);
        f("mMonthlyPad", o.mMonthlyPad);
        f("mMonthRemain", o.mMonthRemain);
        f("mMonthCard", o.mMonthCard);
        f("mGet", o.mGet);
        f("mNotGet", o.mNotGet);
        f("mCostRMB", o.mCostRMB);
    }
    static const LayoutButton<StoreRewardBtn> kButtons[];
    void onLayoutBound();

    void onClickedBtn(CCObject* sender, CCControlEvent event) { onClicked(); }
    void claimDayCard();
    void claimMonthCard();
    void buyMonthCard();
    void showTaken(bool taken);
    void setCellGray(bool gray);

    int m_kind = -1;
    bool m_gray = false;

    CCLabelBMFont* mDailyTitle = nullptr;
    CCNode* mMonthlyPad = nullptr;
    CCNode* mMonthCard = nullptr;
    CCNode* mNotGet = nullptr;

    CCLabelBMFont* mDiam = nullptr;  // the cell's tree holds these
    CCSprite* mIcon = nullptr;
    CCLabelBMFont* mMonthRemain = nullptr;
    CCNode* mGet = nullptr;
    CCLabelBMFont* mCostRMB = nullptr;
};

class StoreRewardBtnLoader : public UILoader<StoreRewardBtn, CCNodeLoader, StoreRewardBtnLoader> {};
