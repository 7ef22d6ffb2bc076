#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCScale9Sprite;
class CCSprite;

// A small hero portrait with its level and quality frames ("layout/common/yxyd_btn_xg.ccbi").
// The owner shows the picture in "mIcon" and the elite mark itself.
class SmallHeroHead : public CCNode, public LayoutBindings<SmallHeroHead> {
public:
    static constexpr char kLayout[] = "layout/common/yxyd_btn_xg.ccbi";

    static SmallHeroHead* create();

    void setLevel(int32_t level);
    // The quality's background and frame; another quality than 1 to 4 shows neither.
    void setHero(int32_t quality);

    CCSprite* icon() const { return mIcon; }
    CCSprite* eliteMark() const { return mElite; }
    CCLabelBMFont* levelLabel() const { return mLevel; }
    CCScale9Sprite* qualityFrame() const { return mQtBG; }
    CCSprite* pad() const { return mPad; }

private:
    friend class LayoutBindings<SmallHeroHead>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(SmallHeroHead& o, F&& f);

    CCSprite* mIcon = nullptr;  // nodes of the layout
    CCLabelBMFont* mLevel = nullptr;
    CCScale9Sprite* mQtBG = nullptr;
    CCSprite* mElite = nullptr;
    CCSprite* mPad = nullptr;
};

class SmallHeroHeadLoader : public UILoader<SmallHeroHead, CCNodeLoader, SmallHeroHeadLoader> {};
