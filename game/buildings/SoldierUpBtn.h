#pragma once
#include <cstdint>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCControl.h"
#include "game/foundation/GameEvent.h"
#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCAction;
class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;

// One research slot of the soldier research panel ("layout/common/sbsx_Bat_xg.ccbi"): the
// type's icon, research level and the gold cost of its next level, or the research-building
// level that level needs. The icon blinks while the type is under research; the button is
// grey when it is not the one to tap now, yet a tap still opens the detail of an open slot.
// The slot follows the research and gold events itself.
class SoldierUpBtn : public CoverButton, public LayoutBindings<SoldierUpBtn> {
public:
    static constexpr char kLayout[] = "layout/common/sbsx_Bat_xg.ccbi";

    static SoldierUpBtn* create();
    SoldierUpBtn();
    ~SoldierUpBtn() override;

    // Fills the slot for the type; a type without a soldier row is only stored.
    void setSoldier(int32_t type);
    void refreshState();
    // The slot's tap: the lab notice when the lab is too low, the detail when the slot is open.
    void onClicked(CCObject* sender, CCControlEvent event);

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    int32_t soldierType() const { return m_type; }
    // The research state found at the last refresh (SoldierUpManager::ResearchState).
    int32_t state() const { return m_state; }
    bool blinking() const { return m_blinking; }

    // The layout's nodes as the screen shows them; null where the layout has none.
    CCLabelBMFont* levelLabel() const { return mLevel; }
    CCLabelBMFont* costLabel() const { return mCost; }
    CCLabelTTF* notice() const { return mNotice; }
    CCSprite* icon() const { return mIcon; }
    CCNode* costPad() const { return mCostPad; }

private:
    friend class LayoutBindings<SoldierUpBtn>;
    template <class F>
    static void forEachMember(SoldierUpBtn& p, F&& f) {
        f("mIcon", p.mIcon, LayoutMember::kOptional);
        f("mLevel", p.mLevel, LayoutMember::kOptional);
        f("mCostPad", p.mCostPad, LayoutMember::kOptional);
        f("mCost", p.mCost, LayoutMember::kOptional);
        f("mNotice", p.mNotice, LayoutMember::kOptional);
    }
    static const LayoutButton<SoldierUpBtn> kButtons[];

    void refreshNotice();
    void refreshCost();
    void refreshLevel();
    void refreshAll();

    void onResearchDone(const GameEvent& event);
    void onResearchChanged(const GameEvent& event);
    void onResourceChanged(const GameEvent& event);
    void subscribeAll(bool on);

    int32_t m_type = -1;
    int32_t m_state = 0;
    CCAction* m_blink = nullptr;  // retained; runs on the icon while the type is researched
    bool m_blinking = false;

    // The layout's nodes (its node tree holds them).
    CCSprite* mIcon = nullptr;
    CCLabelBMFont* mLevel = nullptr;
    CCNode* mCostPad = nullptr;
    CCLabelBMFont* mCost = nullptr;
    CCLabelTTF* mNotice = nullptr;
};

class SoldierUpBtnLoader : public UILoader<SoldierUpBtn, CCNodeLoader, SoldierUpBtnLoader> {};
