#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCSprite;

// The head of one unlocked soldier type in the soldier camp's panel
// ("layout/common/sbyd_bat_xg.ccbi"): its icon and research level; the count stays hidden.
class SoldierHead : public CCNode, public CCBMemberVariableAssigner, public CCNodeLoaderListener {
public:
    static constexpr char kLayout[] = "layout/common/sbyd_bat_xg.ccbi";

    static SoldierHead* create();

    // Nothing for a type without a soldier row.
    void fill(int32_t type);

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode*, CCNodeLoader*) override {}

    // The layout's nodes (its node tree holds them).
    CCSprite* mIcon = nullptr;
    CCLabelBMFont* mLevel = nullptr;
    CCLabelBMFont* mNum = nullptr;
};

class SoldierHeadLoader : public UILoader<SoldierHead, CCNodeLoader, SoldierHeadLoader> {};
