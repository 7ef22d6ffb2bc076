#pragma once
#include <cstdint>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCControl.h"
#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;

// One soldier head of the barrack's information panel ("layout/common/by_Btn.ccbi"): the
// type's icon, the barrack level that unlocks it and, once unlocked, its research level and
// training cost. A locked head is grey with its info button left in colour; both the head
// and its info button open the soldier's information. Every node may be missing (null).
class BarrackInfoSoldierBtn : public CoverButton, public LayoutBindings<BarrackInfoSoldierBtn> {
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

    bool locked() const { return m_locked; }

    // The soldier type the head shows.
    int32_t soldierType = -1;

    // The layout's nodes as the screen shows them; null where the layout has none.
    CCLabelBMFont* researchLevelLabel() const { return mStar; }
    CCControlButton* headButton() const { return mBtn; }
    CCControlButton* infoButton() const { return mInfo; }
    CCLabelTTF* unlockLevelLabel() const { return mLevel; }
    CCLabelBMFont* costLabel() const { return mCost; }
    CCNode* lockedMark() const { return mClosed; }

private:
    friend class LayoutBindings<BarrackInfoSoldierBtn>;
    template <class F>
    static void forEachMember(BarrackInfoSoldierBtn& p, F&& f) {
        f("mOpened", p.mOpened, LayoutMember::kOptional);
        f("mClosed", p.mClosed, LayoutMember::kOptional);
        f("mCost", p.mCost, LayoutMember::kOptional);
        f("mLevel", p.mLevel, LayoutMember::kOptional);
        f("mIcon", p.mIcon, LayoutMember::kOptional);
        f("mBtn", p.mBtn, LayoutMember::kOptional);
        f("mStar", p.mStar, LayoutMember::kOptional);
        f("mStarLevel", p.mStarLevel, LayoutMember::kOptional);
        f("mInfo", p.mInfo, LayoutMember::kOptional);
    }
    static const LayoutButton<BarrackInfoSoldierBtn> kButtons[];

    bool m_locked = false;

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
};

class BarrackInfoSoldierBtnLoader
    : public UILoader<BarrackInfoSoldierBtn, CCNodeLoader, BarrackInfoSoldierBtnLoader> {};
