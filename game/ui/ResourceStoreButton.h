#pragma once
#include <cstdint>

#include "game/ui/GoodsCard.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCScale9Sprite;
class CCSprite;
struct ShopGoods;

// The card of the resource goods: a diamond pack bought with money through the account
// platform, or a goods of the shop-change chain (the beginner offers from 10006, bought one
// after another, unlocked by the recharge totals read when the card was made or by the lead
// hero's progress).
class ResourceStoreButton : public GoodsCard {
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
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;

    // Passes when the capacity holds the amount; else the notice by lobby level.
    static bool checkMeatRoom(int32_t amount, int32_t capacity);

    CCSprite* mIcon = nullptr;  // the card's tree holds these
    CCLabelBMFont* mTitle = nullptr;
    CCSprite* mTitleIcon = nullptr;
    CCLabelBMFont* mMsg = nullptr;
    CCLabelBMFont* mCost = nullptr;
    CCSprite* mCostType = nullptr;
    CCScale9Sprite* mdk = nullptr;
    CCSprite* mIcon91 = nullptr;
    CCLabelBMFont* mSTitle = nullptr;
    CCSprite* mSTitleIcon = nullptr;
    CCSprite* mDanIcon = nullptr;
    CCLabelTTF* mNotice = nullptr;
    CCLabelBMFont* mHNum = nullptr;
    CCLabelBMFont* mBNum = nullptr;
    CCSprite* mDiamondBuySign = nullptr;

private:
    void onClickedBtn(CCObject* sender, CCControlEvent event);
    void fillPack(const ShopGoods& goods);
    void fillShopChange(const ShopGoods& goods, bool heroOwned);
    bool rechargeMet(const ShopGoods& goods) const;
    bool checkShopChange(const ShopGoods& goods) const;
    bool checkRechargeCondition(const ShopGoods& goods) const;
    // Sends the change of the chain; false, nothing else done, when it could not be sent.
    static bool sendChange(int32_t goodsId);
    void sendShopChange(int32_t goodsId);
    void sendShopChangeForItem(const ShopGoods& goods);

    int32_t m_rechargedDiamondsAtLoad = 0;
    int32_t m_rechargedMoneyAtLoad = 0;
};

class ResourceStoreButtonLoader
    : public UILoader<ResourceStoreButton, CCNodeLoader, ResourceStoreButtonLoader> {};
