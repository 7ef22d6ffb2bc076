#pragma once
#include <cstdint>

#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCSprite;

// The button of one soldier type on the battle HUD ("layout/common/zd_sbBat_xg.ccbi"): its
// icon, research level, the count still available ("X %d"), a selection mark and the attack
// ("mp") and hit-point ("hp") strengthening marks, both hidden once loaded. The HUD, owner of
// the layout, takes the control's presses and decides selection, grey-out and marks; the
// setters redraw only what changed, and the first call of each always draws.
class SoldierBtn : public CoverButton, public LayoutBindings<SoldierBtn> {
public:
    static constexpr char kLayout[] = "layout/common/zd_sbBat_xg.ccbi";

    static SoldierBtn* create();

    // A type without a soldier row is stored but keeps the icon shown.
    void setSoldier(int32_t type, int32_t count, int32_t level);
    void setLevel(int32_t level);
    void setCount(int32_t count);

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    int32_t soldierType() const { return m_type; }
    int32_t level() const { return m_level; }
    int32_t count() const { return m_count; }
    CCLabelBMFont* countLabel() const { return mNum; }
    CCLabelBMFont* levelLabel() const { return mLevel; }
    CCSprite* icon() const { return mIcon; }
    CCSprite* attackMark() const { return mp; }
    CCSprite* hpMark() const { return hp; }
    CCNode* selectionMark() const { return mSel; }

    // Written by the HUD together with the visibility of the selection mark.
    bool selected = false;

private:
    friend class LayoutBindings<SoldierBtn>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(SoldierBtn& o, F&& f);

    int32_t m_type = -1;
    int32_t m_level = -1;
    int32_t m_count = -1;
    CCLabelBMFont* mNum = nullptr;  // nodes of the layout
    CCSprite* mIcon = nullptr;
    CCSprite* mp = nullptr;
    CCSprite* hp = nullptr;
    CCNode* mSel = nullptr;
    CCLabelBMFont* mLevel = nullptr;
};

class SoldierBtnLoader : public UILoader<SoldierBtn, CCNodeLoader, SoldierBtnLoader> {};
