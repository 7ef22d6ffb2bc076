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
class CoverButton;

// The research detail of one soldier type ("layout/interface/sbsx_02_xg.ccbi"), opened from a
// slot of the research panel: attack, hit points and training cost now and after the next
// research level (each a green bar over a yellow one against the top level), the soldier's
// traits, the next level's research time and cost, and the launch button, grey when no
// research can start. At the top level both bars stand equal and the difference is 0.
class SoldierUpInfoLayer : public PopLayer, public LayoutBindings<SoldierUpInfoLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/sbsx_02_xg.ccbi";
    // The value rows, in their order on the panel.
    enum Row { kAttack, kHitPoints, kTrainingCost, kRowCount };

    static SoldierUpInfoLayer* create();

    void setSoldierType(int32_t type) { m_type = type; }
    int32_t soldierType() const { return m_type; }
    // Fills the popup for its type; nothing for type -1 or a type without a soldier row.
    void fill();

    void onClickedHome(CCObject* sender, CCControlEvent event);
    // Closes the detail and the research panel beneath it.
    void onClickedClose(CCObject* sender, CCControlEvent event);
    // Launches the research; the detail closes once it started or waits behind the exchange.
    void onClickedUpgrade(CCObject* sender, CCControlEvent event);

    CCProgressTimer* greenBar(Row row) const { return m_green[row]; }
    CCProgressTimer* yellowBar(Row row) const { return m_yellow[row]; }

    // The layout's nodes as the screen shows them; null where the layout has none.
    CoverButton* launchButton() const { return mLaunch; }
    CCLabelBMFont* damageLabel() const { return mGold; }
    CCLabelBMFont* costTimeLabel() const { return mCostTime; }
    CCLabelBMFont* costLabel() const { return mCost; }
    CCLabelTTF* targetTypeLabel() const { return mTT; }
    CCLabelTTF* damageTypeLabel() const { return mDT; }
    CCLabelTTF* housingLabel() const { return mWT; }
    CCLabelTTF* trainingTimeLabel() const { return mTTime; }
    CCLabelTTF* speedLabel() const { return mSpeed; }
    CCLabelBMFont* titleLabel() const { return mTitle; }
    CCLabelBMFont* trainingCostLabel() const { return mPrice; }
    CCLabelBMFont* hpLabel() const { return mHP; }

private:
    friend class LayoutBindings<SoldierUpInfoLayer>;
    template <class F>
    static void forEachMember(SoldierUpInfoLayer& p, F&& f) {
        f("mIcon", p.mIcon, LayoutMember::kOptional);
        f("mLaunch", p.mLaunch, LayoutMember::kOptional);
        f("mTitle", p.mTitle, LayoutMember::kOptional);
        f("mCostTime", p.mCostTime, LayoutMember::kOptional);
        f("mCost", p.mCost, LayoutMember::kOptional);
        f("mGold", p.mGold, LayoutMember::kOptional);
        f("mHP", p.mHP, LayoutMember::kOptional);
        f("mPrice", p.mPrice, LayoutMember::kOptional);
        f("mGoldBG", p.mGoldBG, LayoutMember::kOptional);
        f("mHPBG", p.mHPBG, LayoutMember::kOptional);
        f("mPriceRoot", p.mPriceRoot, LayoutMember::kOptional);
        f("mTT", p.mTT, LayoutMember::kOptional);
        f("mDT", p.mDT, LayoutMember::kOptional);
        f("mWT", p.mWT, LayoutMember::kOptional);
        f("mTTime", p.mTTime, LayoutMember::kOptional);
        f("mSpeed", p.mSpeed, LayoutMember::kOptional);
    }
    static const LayoutButton<SoldierUpInfoLayer> kButtons[];
    void onLayoutBound();

    int32_t m_type = -1;
    CCProgressTimer* m_green[kRowCount] = {};  // children of the row holders
    CCProgressTimer* m_yellow[kRowCount] = {};

    // The layout's nodes (its node tree holds them).
    CCSprite* mIcon = nullptr;
    CoverButton* mLaunch = nullptr;
    CCLabelBMFont* mTitle = nullptr;
    CCLabelBMFont* mCostTime = nullptr;
    CCLabelBMFont* mCost = nullptr;
    CCLabelBMFont* mGold = nullptr;
    CCLabelBMFont* mHP = nullptr;
    CCLabelBMFont* mPrice = nullptr;
    CCNode* mGoldBG = nullptr;
    CCNode* mHPBG = nullptr;
    CCNode* mPriceRoot = nullptr;
    CCLabelTTF* mTT = nullptr;
    CCLabelTTF* mDT = nullptr;
    CCLabelTTF* mWT = nullptr;
    CCLabelTTF* mTTime = nullptr;
    CCLabelTTF* mSpeed = nullptr;
};

class SoldierUpInfoLayerLoader
    : public UILoader<SoldierUpInfoLayer, CCLayerLoader, SoldierUpInfoLayerLoader> {};
