#pragma once
#include <cstdint>
#include <optional>

#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelProtocol;
class CCSprite;

// The button of one soldier type the player may dispatch for gold during a battle
// ("layout/common/zdfb_sbBat_xg.ccbi"): icon, research level, price ("mCost" on "mCostBG"),
// the count that can still be bought ("x%d"), a selection mark and the attack and hit-point
// strengthening marks. The HUD, owner of the layout, takes the presses and sets selection,
// marks and grey-out.
class DispatchBtn : public CoverButton, public LayoutBindings<DispatchBtn> {
public:
    static constexpr char kLayout[] = "layout/common/zdfb_sbBat_xg.ccbi";

    static DispatchBtn* create();

    // Icon and price follow a new type, the level label a new level; the marks are hidden.
    void set(int32_t type, int32_t level);
    void setCount(int32_t count);
    // The price white while the gold given pays it, red when it does not.
    void showPayable(int64_t gold);
    // Grey as any cover button but for the price, whose red tells the gold that is short.
    void setGray(bool gray);

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    int32_t soldierType() const { return m_type; }
    int32_t count() const { return m_count; }
    CCLabelProtocol* countLabel() const { return mNum; }
    CCLabelProtocol* costLabel() const { return mCost; }
    CCLabelProtocol* levelLabel() const { return mLevel; }
    CCNode* selectionMark() const { return mSel; }
    CCNode* attackMark() const { return mAtkStren; }
    CCNode* hpMark() const { return mHPStren; }
    CCNode* costBackground() const { return mCostBG; }

    bool selected = false;

private:
    friend class LayoutBindings<DispatchBtn>;
    template <class F>
    static void forEachMember(DispatchBtn& p, F&& f) {
        f("mNum", p.mNum);
        f("mLevel", p.mLevel);
        f("mCost", p.mCost);
        f("mIcon", p.mIcon);
        f("mSel", p.mSel);
        f("mAtkStren", p.mAtkStren);
        f("mHPStren", p.mHPStren);
        f("mCostBG", p.mCostBG);
    }

    int32_t m_type = -1;  // unset
    int32_t m_level = -1;
    int32_t m_count = -1;           // none yet: the first count, whatever it is, reaches the label
    int32_t m_price = 0;            // the price shown
    std::optional<bool> m_payable;  // none yet: the first colour reaches the label
    CCLabelProtocol* mNum = nullptr;  // nodes of the layout
    CCSprite* mIcon = nullptr;
    CCNode* mSel = nullptr;
    CCLabelProtocol* mLevel = nullptr;
    CCLabelProtocol* mCost = nullptr;
    CCNode* mAtkStren = nullptr;
    CCNode* mHPStren = nullptr;
    CCNode* mCostBG = nullptr;
};

class DispatchBtnLoader : public UILoader<DispatchBtn, CCNodeLoader, DispatchBtnLoader> {};
