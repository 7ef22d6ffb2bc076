#pragma once
#include <cstdint>
#include <functional>

#include "game/data/Cost.h"
#include "game/ui/GoodsCard.h"
#include "game/ui/LayoutBindings.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;
struct ShopGoods;

// The two-faced store card of a hero, paid with a resource or with the hero's souls. Its
// requirements (the lobby's or a cleared instance, the player level) and a not-for-sale mark
// grey it; an owned hero is marked and bright. The price is white when the player holds it, red
// when not; the layout sets it on the source panel, hidden with the requirements and for an
// owned hero. A press that passes buys through the village and closes the store; too few souls
// opens the popup that tells where they come from.
class HeroStoreButton : public GoodsCard, public LayoutBindings<HeroStoreButton> {
public:
    static constexpr int32_t kPaidInSouls = 4;

    // Opens the source popup of the soul item with the count needed; true when it opened. The
    // program installs it (the popup lives above the store's cards); unset, nothing opens.
    using SoulSourceOpener = std::function<bool(int32_t soulItem, int32_t needed)>;
    static void setSoulSourceOpener(SoulSourceOpener opener);

    static HeroStoreButton* create();

    // Fills the card with the hero's goods row; a hero without a row or hero data gets no card
    // (it stays hidden).
    void setHero(int32_t heroType);
    // The hero of the goods row.
    void setGoods(int32_t goodsId) override;
    int32_t heroType() const { return m_heroType; }

    // Not hidden when loaded, unlike the other cards.
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    bool isGray() const { return m_gray; }

    CCLabelTTF* conditionLabel() const { return mCond; }
    CCNode* soulShow() const { return mSoulShow; }
    CCSprite* costTypeIcon() const { return mtypepic; }
    CCLabelBMFont* costLabel() const { return mCost; }
    CCNode* honourPad() const { return mHonorPad; }
    CCSprite* ownedMark() const { return mAB; }

private:
    friend class LayoutBindings<HeroStoreButton>;
    template <class F>
    static void forEachMember(HeroStoreButton& o, F&& f) {
        f("mTitle", o.mTitle);
        f("mIcon", o.mIcon);
        f("mHonorPad", o.mHonorPad);
        f("mHonour", o.mHonour);
        f("mCost", o.mCost);
        f("mtypepic", o.mtypepic);
        f("mSoulShow", o.mSoulShow);
        f("msoulcolor", o.msoulcolor);
        f("msoul", o.msoul);
        f("mSrcPad", o.mSrcPad);
        f("mCond", o.mCond);
        f("mAB", o.mAB);
        f("mFront", o.mFront);
        f("mBack", o.mBack);
    }
    static const LayoutButton<HeroStoreButton> kButtons[];
    void onLayoutBound();

    void onClickHero(CCObject* sender, CCControlEvent event);
    void onClickedInfo(CCObject* sender, CCControlEvent event) { flip(); }

    void showCondition();
    void showHonour();
    void showCannotSell();
    void showCostType();
    void showOwned();
    // Whether the player holds the price: the souls in the bag, or the resource.
    bool canPay() const;
    void showBuyLimits() const;
    void block(const std::string& text);
    void setCardGray(bool gray);

    int32_t m_heroType = -1;
    const ShopGoods* m_goods = nullptr;  // the store table's, valid while it is loaded
    Cost m_price;                        // what buying the hero takes
    bool m_gray = false;

    CCLabelBMFont* mHonour = nullptr;
    CCSprite* msoulcolor = nullptr;
    CCSprite* msoul = nullptr;
    CCNode* mSrcPad = nullptr;
    CCNode* mFront = nullptr;

    CCLabelBMFont* mTitle = nullptr;  // the card's tree holds these
    CCSprite* mIcon = nullptr;
    CCNode* mHonorPad = nullptr;
    CCLabelBMFont* mCost = nullptr;
    CCSprite* mtypepic = nullptr;
    CCNode* mSoulShow = nullptr;
    CCLabelTTF* mCond = nullptr;
    CCSprite* mAB = nullptr;
    CCLabelTTF* mBack = nullptr;
};

class HeroStoreButtonLoader
    : public UILoader<HeroStoreButton, CCNodeLoader, HeroStoreButtonLoader> {};
