#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCSprite;

// A held hero's head ("layout/common/intercalqte_btn.ccbi"): its picture, stars, quality
// frame, elite mark and a selection mark. Until setSelected or hideSelection the layout's own
// visibility of "mSel" holds. Each member may be left out: setHero traps then.
class HeroHeadPic : public CCNode, public LayoutBindings<HeroHeadPic> {
public:
    static constexpr char kLayout[] = "layout/common/intercalqte_btn.ccbi";

    static HeroHeadPic* create();

    void hideSelection();
    // The hero must be held and have a row.
    void setHero(int32_t type);
    void setSelected(bool selected);
    int32_t heroType() const { return m_type; }

    CCControlButton* button() const { return mButton; }
    CCSprite* icon() const { return mIcon; }
    CCSprite* qualityFrame() const { return mQtBG; }
    CCNode* eliteMark() const { return mElite; }
    CCLabelBMFont* starLabel() const { return mStar; }
    CCNode* selectionMark() const { return mSel; }

private:
    friend class LayoutBindings<HeroHeadPic>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(HeroHeadPic& o, F&& f);

    int32_t m_type = -1;

    CCSprite* mIcon = nullptr;  // nodes of the layout
    CCSprite* mQtBG = nullptr;
    CCNode* mElite = nullptr;
    CCLabelBMFont* mStar = nullptr;
    CCNode* mSel = nullptr;
    CCControlButton* mButton = nullptr;
};

class HeroHeadPicLoader : public UILoader<HeroHeadPic, CCNodeLoader, HeroHeadPicLoader> {};
