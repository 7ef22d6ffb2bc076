#pragma once
#include <cstdint>

#include "game/data/Cost.h"
#include "game/ui/GoodsCard.h"
#include "game/ui/LayoutBindings.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCScale9Sprite;
class CCSprite;
struct GameEvent;
struct ShopGoods;

// The two-faced card of a building or an ornament for the village: its price, build time and
// the count the player owns against what the lobby allows. It follows the village while shown
// (a lobby upgrade, a new building of its kind, every resource change). A press that passes
// every limit starts the placement; the store closes on it.
class ConsGoodsButton : public GoodsCard, public LayoutBindings<ConsGoodsButton> {
public:
    static ConsGoodsButton* create();
    ConsGoodsButton();
    ~ConsGoodsButton() override;

    // A building row whose kind the building table lacks gives no card (logged).
    static bool isSellable(const ShopGoods& goods);

    void setGoods(int32_t goodsId) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    int32_t kind() const { return m_kind; }
    bool isGray() const { return m_gray; }

    CCLabelBMFont* costLabel() const { return mCost; }
    CCLabelBMFont* limitLabel() const { return mLimit; }
    CCLabelTTF* needLobbyLabel() const { return mNeedLobby; }

private:
    friend class LayoutBindings<ConsGoodsButton>;
    template <class F>
    static void forEachMember(ConsGoodsButton& o, F&& f) {
        f("mIcon", o.mIcon);
        f("mTitle", o.mTitle);
        f("mCostTime", o.mCostTime);
        f("mLimitPad", o.mLimitPad);
        f("mLimit", o.mLimit);
        f("mCost", o.mCost);
        f("mCostType", o.mCostType);
        f("mNeedLobby", o.mNeedLobby);
        f("mdk", o.mdk);
        f("mFront", o.mFront);
        f("mBack", o.mBack);
    }
    static const LayoutButton<ConsGoodsButton> kButtons[];
    void onLayoutBound();

    void onClickedInfo(CCObject* sender, CCControlEvent event) { flip(); }
    void onClickedBtn(CCObject* sender, CCControlEvent event);
    void onBuildingUpgraded(const GameEvent& event);
    void onResourceChanged(const GameEvent& event) { refreshCostColour(); }

    bool isOrnament() const;
    // What placing the goods' building costs the player now.
    Cost price() const;
    int32_t ornamentCount() const;
    void setCardGray(bool gray);
    void showPrice(bool shown);
    void showNeed(const std::string& text);
    void refreshCostColour();
    void refreshLobbyLimit();
    void refreshCount();
    void fillOrnament();
    void buyBuilding();
    void buyOrnament();

    const ShopGoods* m_goods = nullptr;  // the store table's, valid while it is loaded
    int32_t m_kind = 0;
    bool m_gray = false;

    CCLabelBMFont* mCostTime = nullptr;
    CCNode* mLimitPad = nullptr;
    CCScale9Sprite* mdk = nullptr;
    CCNode* mFront = nullptr;

    CCSprite* mIcon = nullptr;  // the card's tree holds these
    CCLabelBMFont* mTitle = nullptr;
    CCLabelBMFont* mLimit = nullptr;
    CCLabelBMFont* mCost = nullptr;
    CCSprite* mCostType = nullptr;
    CCLabelTTF* mNeedLobby = nullptr;
    CCLabelTTF* mBack = nullptr;
};

class ConsGoodsButtonLoader
    : public UILoader<ConsGoodsButton, CCNodeLoader, ConsGoodsButtonLoader> {};
