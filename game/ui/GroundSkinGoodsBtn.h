#pragma once
#include <cstdint>
#include <string>

#include "game/ui/GoodsCard.h"
#include "game/ui/LayoutBindings.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCScale9Sprite;
class CCSprite;
struct ShopGoods;

// The two-faced card of a ground skin, sold for a number of days. The skin in use counts its
// time down every frame and is grey until its time has run out; a press that passes the
// level limits starts the village's pick of the skin, and the store closes.
class GroundSkinGoodsBtn : public GoodsCard, public LayoutBindings<GroundSkinGoodsBtn> {
public:
    // The skin that brings the plain ground back.
    static constexpr int32_t kPlainGroundGoods = 80002;

    static GroundSkinGoodsBtn* create();
    GroundSkinGoodsBtn() = default;

    // The plain ground is listed only while another skin is in use.
    static bool isListed(const ShopGoods& goods);

    void setGoods(int32_t goodsId) override;
    void update(float dt) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    bool isGray() const { return m_gray; }
    // Each write of the time label; a frame that changes nothing writes nothing.
    int timeWrites() const { return m_timeWrites; }

    CCLabelBMFont* costTimeLabel() const { return mCostTime; }

private:
    friend class LayoutBindings<GroundSkinGoodsBtn>;
    template <class F>
    static void forEachMember(GroundSkinGoodsBtn& o, F&& f) {
        f("mIcon", o.mIcon);
        f("mTitle", o.mTitle);
        f("mCostTime", o.mCostTime);
        f("mLimit", o.mLimit);
        f("mCost", o.mCost);
        f("mCostType", o.mCostType);
        f("mNeedLobby", o.mNeedLobby);
        f("mdk", o.mdk);
        f("mFront", o.mFront);
        f("mBack", o.mBack);
    }
    static const LayoutButton<GroundSkinGoodsBtn> kButtons[];
    void onLayoutBound();

    void onClickedInfo(CCObject* sender, CCControlEvent event) { flip(); }
    void onClickedBtn(CCObject* sender, CCControlEvent event);

    bool inUse() const;
    // The seconds since the skin in use was bought, 0 when that time lies ahead.
    int64_t elapsed() const;
    int64_t duration() const;
    void refreshTime();
    void setCardGray(bool gray);
    void setTime(int64_t seconds);

    const ShopGoods* m_goods = nullptr;  // the store table's, valid while it is loaded
    bool m_gray = false;
    int64_t m_shownSeconds = -1;
    int m_timeWrites = 0;

    CCLabelBMFont* mLimit = nullptr;
    CCLabelTTF* mNeedLobby = nullptr;
    CCScale9Sprite* mdk = nullptr;
    CCNode* mFront = nullptr;
    CCLabelTTF* mBack = nullptr;

    CCSprite* mIcon = nullptr;  // the card's tree holds these
    CCLabelBMFont* mTitle = nullptr;
    CCLabelBMFont* mCostTime = nullptr;
    CCLabelBMFont* mCost = nullptr;
    CCSprite* mCostType = nullptr;
};

class GroundSkinGoodsBtnLoader
    : public UILoader<GroundSkinGoodsBtn, CCNodeLoader, GroundSkinGoodsBtnLoader> {};
