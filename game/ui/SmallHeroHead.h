#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCScale9Sprite;
class CCSprite;

// A small hero portrait with its level and quality frames ("layout/common/yxyd_btn_xg.ccbi").
// The owner shows the picture in "mIcon" and the elite mark itself.
class SmallHeroHead : public CCNode, public CCNodeLoaderListener, public CCBMemberVariableAssigner {
public:
    static constexpr char kLayout[] = "layout/common/yxyd_btn_xg.ccbi";

    static SmallHeroHead* create();

    void setLevel(int32_t level);
    // The quality's background and frame; another quality than 1 to 4 shows neither.
    void setHero(int32_t quality);

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode*, CCNodeLoader*) override {}

    CCSprite* mIcon = nullptr;  // nodes of the layout
    CCLabelBMFont* mLevel = nullptr;
    CCScale9Sprite* mQtBG = nullptr;
    CCSprite* mElite = nullptr;
    CCSprite* mPad = nullptr;
};

class SmallHeroHeadLoader : public UILoader<SmallHeroHead, CCNodeLoader, SmallHeroHeadLoader> {};
