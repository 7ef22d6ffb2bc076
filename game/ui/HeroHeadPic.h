#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCSprite;

// A held hero's head ("layout/common/intercalqte_btn.ccbi"): its picture, stars, quality
// frame, elite mark and a selection mark. The layout reader does not call onNodeLoaded (the
// head is no load listener), so until setSelected the layout's own visibility of "mSel" holds.
class HeroHeadPic : public CCNode, public CCBMemberVariableAssigner {
public:
    static constexpr char kLayout[] = "layout/common/intercalqte_btn.ccbi";

    static HeroHeadPic* create();

    void onNodeLoaded();
    // The hero must be held and have a row.
    void setHero(int32_t type);
    void setSelected(bool selected);
    int32_t heroType() const { return m_type; }

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;

    CCSprite* mIcon = nullptr;  // nodes of the layout
    CCSprite* mQtBG = nullptr;
    CCNode* mElite = nullptr;
    CCLabelBMFont* mStar = nullptr;
    CCNode* mSel = nullptr;
    CCControlButton* mButton = nullptr;

private:
    int32_t m_type = -1;
};

class HeroHeadPicLoader : public UILoader<HeroHeadPic, CCNodeLoader, HeroHeadPicLoader> {};
