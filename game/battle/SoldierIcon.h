#pragma once
#include <cstdint>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCNodeLoader.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCSprite;

// A soldier group of a battle ("layout/common/zdjs_sbBat_xg.ccbi"): its picture, level and
// count.
class SoldierIcon : public CCNode, public CCBMemberVariableAssigner {
public:
    static constexpr char kLayout[] = "layout/common/zdjs_sbBat_xg.ccbi";

    static SoldierIcon* create();

    // The level and "X count"; the picture only when the soldier table knows the type.
    void set(int32_t type, int32_t count, int32_t level);

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;

    CCLabelBMFont* mLevel = nullptr;  // nodes of the layout
    CCLabelBMFont* mNum = nullptr;
    CCSprite* mIcon = nullptr;
};

class SoldierIconLoader : public UILoader<SoldierIcon, CCNodeLoader, SoldierIconLoader> {};
