#pragma once
#include <cstdint>

#include "game/ui/GoodsCard.h"
#include "game/ui/LayoutBindings.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCScale9Sprite;
class CCSprite;
struct Cost;
struct ShopGoods;

// The card of the resource goods: a diamond pack bought with money through the account
// platform, or a goods of the shop-change chain (the beginner offers from 10006, bought one
// after another, unlocked by the recharge totals read when the card was made or by the lead
// hero's progress).
class ResourceStoreButton : public GoodsCard, public LayoutBindings<ResourceStoreButton> {
public:
    static constexpr int32_t kFirstChainGoods = 10006;
    static constexpr int32_t kLastListedChainGoods = 10009;

    static ResourceStoreButton* create();
    ResourceStoreButton();

    // Whether the store lists the row: the channel's packs, and of the chain only the next
    // goods and those after it up to 10009.
    static bool isListed(const ShopGoods& goods);
    // The chain goods that may be bought next.
    static int32_t nextChainGoods();

    void setGoods(int32_t goodsId) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    // Passes when the capacity holds the amount; else the notice by lobby level.
    static bool checkMeatRoom(int32_t amount, int32_t capacity);

    CCLabelBMFont* bonusLabel() const { return mMsg; }
    CCSprite* icon91() const { return mIcon91; }
    CCSprite* costTypeIcon() const { return mCostType; }
    CCLabelBMFont* costLabel() const { return mCost; }
    CCSprite* diamondBuySign() const { return mDiamondBuySign; }
    CCLabelBMFont* hNumLabel() const { return mHNum; }
    CCLabelBMFont* bNumLabel() const { return mBNum; }
    CCLabelBMFont* subtitleLabel() const { return mSTitle; }
    CCNode* rechargePad() const { return mRechargePad; }

private:
    friend class LayoutBindings<ResourceStoreButton>;
    template <class F>
    static void forEachMember(ResourceStoreButton& o, F&& f) {
        f("mIcon", o.mIcon);
        f("mTitle", o.mTitle);
        f("mTitleIcon", o.mTitleIcon);
        f("mMsg", o.mMsg);
        f("mCost", o.mCost);
        f("mCostType", o.mCostType);
        f("mdk", o.mdk);
        f("mIcon91", o.mIcon91);
        f("mSTitle", o.mSTitle);
        f("mSTitleIcon", o.mSTitleIcon);
        f("mDanIcon", o.mDanIcon);
        f("mNotice", o.mNotice);
        f("mHNum", o.mHNum);
        f("mBNum", o.mBNum);
        f("mDiamondBuySign", o.mDiamondBuySign);
        f("mRechargePad", o.mRechargePad, LayoutMember::kOptional);
    }
    static const LayoutButton<ResourceStoreButton> kButtons[];
    void onLayoutBound();

    void onClickedBtn(CCObject* sender, CCControlEvent event);
    void fillPack(const ShopGoods& goods);
    void fillShopChange(const ShopGoods& goods, bool heroOwned);
    bool rechargeMet(const ShopGoods& goods) const;
    bool checkShopChange(const ShopGoods& goods) const;
    bool checkRechargeCondition(const ShopGoods& goods) const;
    // Whether the player holds the price; the shortage notice when not.
    static bool canPay(const Cost& price);
    // Sends the change of the chain and, once it went, takes its price; false, nothing else
    // done, when it could not be sent.
    static bool sendChange(int32_t goodsId, const Cost& price);
    void sendShopChange(int32_t goodsId);
    void sendShopChangeForItem(const ShopGoods& goods);

    int32_t m_rechargedDiamondsAtLoad = 0;
    int32_t m_rechargedMoneyAtLoad = 0;

    CCSprite* mTitleIcon = nullptr;
    CCScale9Sprite* mdk = nullptr;
    CCSprite* mSTitleIcon = nullptr;
    CCSprite* mDanIcon = nullptr;

    CCSprite* mIcon = nullptr;  // the card's tree holds these
    CCLabelBMFont* mTitle = nullptr;
    CCLabelBMFont* mMsg = nullptr;
    CCLabelBMFont* mCost = nullptr;
    CCSprite* mCostType = nullptr;
    CCSprite* mIcon91 = nullptr;
    CCLabelBMFont* mSTitle = nullptr;
    CCLabelTTF* mNotice = nullptr;
    CCLabelBMFont* mHNum = nullptr;
    CCLabelBMFont* mBNum = nullptr;
    CCSprite* mDiamondBuySign = nullptr;
    // Holds the two totals after their caption; shown with them on the chain goods only.
    CCNode* mRechargePad = nullptr;
};

class ResourceStoreButtonLoader
    : public UILoader<ResourceStoreButton, CCNodeLoader, ResourceStoreButtonLoader> {};
