#pragma once

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCNodeLoader.h"
#include "game/ui/UILoader.h"

class CCSprite;
struct ItemInfo;

// An item taken in battle ("layout/common/gainres.ccbi"): its icon on the frame and cover of
// its colour; the cover only for items of type 2.
class HeroLoopItem : public CCNode, public CCBMemberVariableAssigner {
public:
    static constexpr char kLayout[] = "layout/common/gainres.ccbi";

    static HeroLoopItem* create();

    // Nothing unless all three members are there.
    void fill(const ItemInfo& row);

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;

    CCSprite* mItemIcon = nullptr;  // nodes of the layout; any may be missing
    CCSprite* mQuanlityBG = nullptr;
    CCSprite* mCover = nullptr;
};

class HeroLoopItemLoader : public UILoader<HeroLoopItem, CCNodeLoader, HeroLoopItemLoader> {};
