#pragma once
#include <cstdint>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UILoader.h"

class CCLabelProtocol;
class CCSprite;

// The button of one soldier type the player may dispatch for gold during a battle
// ("layout/common/zdfb_sbBat_xg.ccbi"): icon, research level, price ("mCost" on "mCostBG"),
// the count that can still be bought ("x%d"), a selection mark and the attack and hit-point
// strengthening marks. The HUD, owner of the layout, takes the presses and sets selection,
// marks and grey-out.
class DispatchBtn : public CoverButton,
                    public CCBSelectorResolver,
                    public CCBMemberVariableAssigner {
public:
    static constexpr char kLayout[] = "layout/common/zdfb_sbBat_xg.ccbi";

    static DispatchBtn* create();

    // Icon and price follow a new type, the level label a new level; the marks are hidden.
    void set(int32_t type, int32_t level);
    void setCount(int32_t count);

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject*, const char*) override {
        return nullptr;
    }
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;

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
    // A label member: the node must be a label.
    bool bindLabel(CCString* name, const char* member, CCNode* node, CCLabelProtocol*& label);

    int32_t m_type = -1;  // unset
    int32_t m_level = -1;
    int32_t m_count = -1;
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
