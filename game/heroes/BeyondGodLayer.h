#pragma once
#include <cstdint>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/heroes/HeroCompareBars.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;
class CoverButton;
class SoulTip;
struct tagHero;

// The beyond-god step of a hero of quality 1 to 3 ("layout/interface/heroquality.ccbi"): the
// hero, its skill level, damage and hit points now, after the step and at their best, the buff
// the step rolls, the step's item and meat, and the button that asks for the step (grey while
// the check fails). Hidden until setHero shows it; the layout's nodes are required.
class BeyondGodLayer : public PopLayer,
                       public CCBSelectorResolver,
                       public CCBMemberVariableAssigner,
                       public CCNodeLoaderListener {
public:
    static constexpr char kLayout[] = "layout/interface/heroquality.ccbi";

    static BeyondGodLayer* create() { return UIFactory::createInitialised<BeyondGodLayer>(); }

    // Fills the popup for a held hero of quality 1 to 3 with a hero row, and shows it; any
    // other hero is a programming error (the openers leave it alone).
    void setHero(int32_t type);
    int32_t heroId() const { return m_heroId; }
    void showStars(int32_t stars);
    void showQuality(int32_t quality);
    // The bars and "<now> + <gain>" of the skill level.
    void showSkill(int32_t now, int32_t next, int32_t best);
    // The bars and "<now>+<gain>".
    void showDamage(int32_t now, int32_t next, int32_t best);
    void showHp(int32_t now, int32_t next, int32_t best);
    const HeroCompareBars& skillBars() const { return m_skill; }
    const HeroCompareBars& damageBars() const { return m_damage; }
    const HeroCompareBars& hpBars() const { return m_hp; }

    void mOnClickedHome(CCObject* sender, CCControlEvent event);
    void mOnClickedClose(CCObject* sender, CCControlEvent event);
    // Asks for the step; the popup closes when it was sent or parked.
    void mOnClickedtraitBtn(CCObject* sender, CCControlEvent event);

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    CCLabelBMFont* mTitle = nullptr;  // nodes of the layout
    CCLabelBMFont* mDmg = nullptr;
    CCNode* mDmgRoot = nullptr;
    CCLabelBMFont* mHP = nullptr;
    CCNode* mHPRoot = nullptr;
    CCLabelBMFont* mSkillNum = nullptr;
    CCNode* mSkillRoot = nullptr;
    CCSprite* mSkillIcon = nullptr;
    CCNode* mArrow = nullptr;
    CCSprite* mBuffIcon = nullptr;
    CCLabelTTF* mChange = nullptr;
    SoulTip* mSoulTip = nullptr;
    CCLabelTTF* mItemNum = nullptr;
    CoverButton* mCostBtn = nullptr;
    CCLabelBMFont* mCost = nullptr;
    CCSprite* mQtPad = nullptr;
    CCLabelBMFont* mQt = nullptr;
    CCSprite* mIcon = nullptr;
    CCSprite* mElite = nullptr;

private:
    void showBuff(const tagHero& hero);
    void showItem(const tagHero& hero);

    HeroCompareBars m_damage;
    HeroCompareBars m_hp;
    HeroCompareBars m_skill;
    int32_t m_heroId = -1;
};

class BeyondGodLayerLoader : public UILoader<BeyondGodLayer, CCLayerLoader, BeyondGodLayerLoader> {
};
