#pragma once
#include <cstdint>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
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
class SoldierInfoLayer : public PopLayer,
                         public CCBSelectorResolver,
                         public CCBMemberVariableAssigner,
                         public CCNodeLoaderListener {
public:
    static constexpr char kLayout[] = "layout/interface/sbxx.ccbi";
    enum Row { kAttack, kHitPoints, kTrainingCost, kRowCount };

    static SoldierInfoLayer* create();

    void setSoldierType(int32_t type) { m_type = type; }
    int32_t soldierType() const { return m_type; }
    // Fills the popup for its type; nothing for type -1.
    void setSoldier();

    void onClickedClose(CCObject* sender, CCControlEvent event);

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    CCProgressTimer* bar(Row row) const { return m_bars[row]; }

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

private:
    int32_t m_type = -1;
    CCProgressTimer* m_bars[kRowCount] = {};  // children of the row holders
};

class SoldierInfoLayerLoader
    : public UILoader<SoldierInfoLayer, CCLayerLoader, SoldierInfoLayerLoader> {};

// The popup for a soldier type under the UI root: the open one refilled, or a new one; null
// (logged) when it cannot be opened.
SoldierInfoLayer* openSoldierInfo(int32_t type);
