#pragma once
#include <cstdint>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCControl.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;

// One soldier head of the barrack's information panel ("layout/common/by_Btn.ccbi"): the
// type's icon, the barrack level that unlocks it and, once unlocked, its research level and
// training cost. A locked head is grey with its info button left in colour; both the head
// and its info button open the soldier's information. Every node may be missing (null).
class BarrackInfoSoldierBtn : public CoverButton,
                              public CCBMemberVariableAssigner,
                              public CCBSelectorResolver {
public:
    static constexpr char kLayout[] = "layout/common/by_Btn.ccbi";
    // The control event after which a press on the head plays no click: touch up inside.
    static constexpr int kSilentEvent = 32;

    static BarrackInfoSoldierBtn* create();

    // Fills the head; a type without a soldier row keeps its layout's look.
    void setSoldier(int32_t type, bool unlocked);
    void setLocked(bool locked);
    void onClickedThis(CCObject* sender, CCControlEvent event);

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;

    bool locked() const { return m_locked; }

    // The soldier type the head shows.
    int32_t soldierType = -1;

    // The layout's nodes (its node tree holds them); null when missing or of another class.
    CCNode* mOpened = nullptr;
    CCNode* mClosed = nullptr;
    CCLabelBMFont* mCost = nullptr;
    CCLabelTTF* mLevel = nullptr;
    CCSprite* mIcon = nullptr;
    CCControlButton* mBtn = nullptr;
    CCLabelBMFont* mStar = nullptr;
    CCSprite* mStarLevel = nullptr;
    CCControlButton* mInfo = nullptr;

private:
    bool m_locked = false;
};

class BarrackInfoSoldierBtnLoader
    : public UILoader<BarrackInfoSoldierBtn, CCNodeLoader, BarrackInfoSoldierBtnLoader> {};
