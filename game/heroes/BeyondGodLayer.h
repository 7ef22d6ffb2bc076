#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/heroes/HeroCompareBars.h"
#include "game/heroes/HeroStepPopup.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;
struct tagHero;

// The beyond-god step of a hero of quality 1 to 3 ("layout/interface/heroquality.ccbi"): the
// hero, its skill level, damage and hit points now, after the step and at their best, the buff
// the step rolls, the step's item and meat, and the button that asks for the step (grey while
// the check fails). The rest is HeroStepPopup's.
class BeyondGodLayer : public HeroStepPopup, public LayoutBindings<BeyondGodLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/heroquality.ccbi";

    static BeyondGodLayer* create();

    // Fills the popup for a held hero of quality 1 to 3 with a hero row, and shows it; any
    // other hero is a programming error (the openers leave it alone).
    void setHero(int32_t type);
    const HeroCompareBars& skillBars() const { return m_skill; }

    // Nodes of the layout that other screens and the tests read.
    CCNode* arrow() const { return mArrow; }
    CCSprite* buffIcon() const { return mBuffIcon; }
    CCLabelTTF* changeLabel() const { return mChange; }
    CCLabelBMFont* qualityLabel() const { return mQt; }
    CCLabelBMFont* skillCountLabel() const { return mSkillNum; }

private:
    friend class LayoutBindings<BeyondGodLayer>;
    template <class F>
    static void forEachMember(BeyondGodLayer& p, F&& f) {
        forEachStepMember(p, f);
        f("mSkillNum", p.mSkillNum);
        f("mSkillRoot", p.mSkillRoot);
        f("mSkillIcon", p.mSkillIcon);
        f("mArrow", p.mArrow);
        f("mBuffIcon", p.mBuffIcon);
        f("mChange", p.mChange);
        f("mQtPad", p.mQtPad);
        f("mQt", p.mQt);
    }
    static const LayoutButton<BeyondGodLayer> kButtons[];
    void onLayoutBound();

    // The bars and "<now> + <gain>" of the skill level.
    void showSkill(int32_t now, int32_t next, int32_t best);
    void showBuff(const tagHero& hero);
    // Asks for the step; the popup closes when it was sent or parked.
    void mOnClickedtraitBtn(CCObject* sender, CCControlEvent event);

    CCNode* mSkillRoot = nullptr;  // nodes of the layout
    CCSprite* mSkillIcon = nullptr;
    CCSprite* mQtPad = nullptr;
    HeroCompareBars m_skill;

    CCLabelBMFont* mSkillNum = nullptr;  // nodes of the layout
    CCNode* mArrow = nullptr;
    CCSprite* mBuffIcon = nullptr;
    CCLabelTTF* mChange = nullptr;
    CCLabelBMFont* mQt = nullptr;
};

class BeyondGodLayerLoader : public UILoader<BeyondGodLayer, CCLayerLoader, BeyondGodLayerLoader> {
};
