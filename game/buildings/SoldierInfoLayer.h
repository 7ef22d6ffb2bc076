#pragma once
#include <cstdint>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCProgressTimer;
class CCSprite;

// The information of one soldier type ("layout/interface/sbxx.ccbi"), opened from the heads of
// the barrack's panel: its attack, hit points and training cost at its research level, each
// on a green bar against the top research level, its traits and the training time of its next
// level (of its own at the top).
class SoldierInfoLayer : public PopLayer, public LayoutBindings<SoldierInfoLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/sbxx.ccbi";
    enum Row { kAttack, kHitPoints, kTrainingCost, kRowCount };

    static SoldierInfoLayer* create();

    void setSoldierType(int32_t type) { m_type = type; }
    int32_t soldierType() const { return m_type; }
    // Fills the popup for its type; nothing for type -1.
    void setSoldier();

    void onClickedClose(CCObject* sender, CCControlEvent event);

    CCProgressTimer* bar(Row row) const { return m_bars[row]; }

    // The layout's nodes as the screen shows them; null where the layout has none.
    CCLabelBMFont* damageLabel() const { return mGold; }
    CCLabelTTF* trainingTimeLabel() const { return mTTime; }
    CCLabelBMFont* titleLabel() const { return mTitle; }
    CCLabelBMFont* trainingCostLabel() const { return mPrice; }
    CCLabelTTF* description() const { return mDesc; }

private:
    friend class LayoutBindings<SoldierInfoLayer>;
    template <class F>
    static void forEachMember(SoldierInfoLayer& p, F&& f) {
        f("mIcon", p.mIcon, LayoutMember::kOptional);
        f("mTitle", p.mTitle, LayoutMember::kOptional);
        f("mGold", p.mGold, LayoutMember::kOptional);
        f("mGoldBG", p.mGoldBG, LayoutMember::kOptional);
        f("mHP", p.mHP, LayoutMember::kOptional);
        f("mHPBG", p.mHPBG, LayoutMember::kOptional);
        f("mPrice", p.mPrice, LayoutMember::kOptional);
        f("mPriceRoot", p.mPriceRoot, LayoutMember::kOptional);
        f("mTT", p.mTT, LayoutMember::kOptional);
        f("mDT", p.mDT, LayoutMember::kOptional);
        f("mWT", p.mWT, LayoutMember::kOptional);
        f("mTTime", p.mTTime, LayoutMember::kOptional);
        f("mSpeed", p.mSpeed, LayoutMember::kOptional);
        f("mDesc", p.mDesc, LayoutMember::kOptional);
    }
    static const LayoutButton<SoldierInfoLayer> kButtons[];
    void onLayoutBound();

    int32_t m_type = -1;
    CCProgressTimer* m_bars[kRowCount] = {};  // children of the row holders

    // The layout's nodes (its node tree holds them).
    CCSprite* mIcon = nullptr;
    CCLabelBMFont* mTitle = nullptr;
    CCLabelBMFont* mGold = nullptr;
    CCNode* mGoldBG = nullptr;
    CCLabelBMFont* mHP = nullptr;
    CCNode* mHPBG = nullptr;
    CCLabelBMFont* mPrice = nullptr;
    CCNode* mPriceRoot = nullptr;
    CCLabelTTF* mTT = nullptr;
    CCLabelTTF* mDT = nullptr;
    CCLabelTTF* mWT = nullptr;
    CCLabelTTF* mTTime = nullptr;
    CCLabelTTF* mSpeed = nullptr;
    CCLabelTTF* mDesc = nullptr;
};

class SoldierInfoLayerLoader
    : public UILoader<SoldierInfoLayer, CCLayerLoader, SoldierInfoLayerLoader> {};

// The popup for a soldier type under the UI root: the open one refilled, or a new one; null
// (logged) when it cannot be opened.
SoldierInfoLayer* openSoldierInfo(int32_t type);
