#pragma once
#include <cstdint>

#include "game/ui/GoodsCard.h"
#include "game/ui/LayoutBindings.h"

class CCControlButton;
class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;
struct ShopGoods;

// The card of a promotion: an item pack bought once with money through the account platform
// (from lobby level 4; each channel sells its own range), or the daily meat bought from the
// game server once a day. A pack is grey while a once-only purchase is under way.
class PromotionGoodsButton : public GoodsCard, public LayoutBindings<PromotionGoodsButton> {
public:
    static constexpr int32_t kMeatGoods = 12016;

    static PromotionGoodsButton* create();

    void setGoods(int32_t goodsId) override;
    // Available packs show their stars and may be pressed; others name the lobby they need.
    void setAvailable(bool available);
    bool available() const { return m_available; }
    void update(float dt) override;

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    bool isGray() const { return m_gray; }

    CCLabelTTF* needLobbyLabel() const { return mNeedLobby; }
    CCNode* starRoot() const { return mStarRoot; }
    CCLabelBMFont* countLabel() const { return mNum; }

private:
    friend class LayoutBindings<PromotionGoodsButton>;
    template <class F>
    static void forEachMember(PromotionGoodsButton& o, F&& f) {
        f("mIcon", o.mIcon);
        f("mCover", o.mCover);
        f("mTitle", o.mTitle);
        f("mCost", o.mCost);
        f("mCostType", o.mCostType);
        f("mNeedLobby", o.mNeedLobby);
        f("mNum", o.mNum);
        f("mStarRoot", o.mStarRoot);
        f("mDisablePad", o.mDisablePad);
        f("mPromotionBtn", o.mPromotionBtn);
    }
    static const LayoutButton<PromotionGoodsButton> kButtons[];
    void onLayoutBound();

    void onClickedBtn(CCObject* sender, CCControlEvent event);
    void fillMeat(const ShopGoods& goods);
    void fillPack(const ShopGoods& goods);
    void buyMeat();
    void setCardGray(bool gray);

    bool m_available = false;
    bool m_gray = false;
    bool m_filled = false;

    CCSprite* mCover = nullptr;
    CCNode* mDisablePad = nullptr;
    CCControlButton* mPromotionBtn = nullptr;

    CCSprite* mIcon = nullptr;  // the card's tree holds these
    CCLabelBMFont* mTitle = nullptr;
    CCLabelBMFont* mCost = nullptr;
    CCSprite* mCostType = nullptr;
    CCLabelTTF* mNeedLobby = nullptr;
    CCLabelBMFont* mNum = nullptr;
    CCNode* mStarRoot = nullptr;
};

class PromotionGoodsButtonLoader
    : public UILoader<PromotionGoodsButton, CCNodeLoader, PromotionGoodsButtonLoader> {};
