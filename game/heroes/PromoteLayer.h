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

// The promotion of a hero raised from the star list ("layout/interface/yxcs_03.ccbi"): the
// hero, its damage and hit points now, once elite and at their best, the promotion's item and
// meat, and the button that promotes (grey while the item check fails). Hidden until setHero
// shows it; the layout's nodes are required.
class PromoteLayer : public PopLayer,
                     public CCBSelectorResolver,
                     public CCBMemberVariableAssigner,
                     public CCNodeLoaderListener {
public:
    static constexpr char kLayout[] = "layout/interface/yxcs_03.ccbi";

    static PromoteLayer* create() { return UIFactory::createInitialised<PromoteLayer>(); }

    // Fills the popup for a held hero with a hero row, and shows it.
    void setHero(int32_t type);
    int32_t heroId() const { return m_heroId; }
    void showStars(int32_t stars);
    void showQuality(int32_t quality);
    // The bars and "<now>+<gain>".
    void showDamage(int32_t now, int32_t after, int32_t best);
    void showHp(int32_t now, int32_t after, int32_t best);
    const HeroCompareBars& damageBars() const { return m_damage; }
    const HeroCompareBars& hpBars() const { return m_hp; }

    void mOnClickedHome(CCObject* sender, CCControlEvent event);
    void mOnClickedClose(CCObject* sender, CCControlEvent event);
    // Asks for the promotion; the popup closes when it was sent or parked.
    void onPromote(CCObject* sender, CCControlEvent event);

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
    SoulTip* mSoulTip = nullptr;
    CCLabelTTF* mItemNum = nullptr;
    CoverButton* mCostBtn = nullptr;
    CCLabelBMFont* mCost = nullptr;
    CCSprite* mQtPad = nullptr;
    CCLabelBMFont* mQt = nullptr;
    CCSprite* mIcon = nullptr;
    CCSprite* mElite = nullptr;

private:
    HeroCompareBars m_damage;
    HeroCompareBars m_hp;
    int32_t m_heroId = -1;
};

class PromoteLayerLoader : public UILoader<PromoteLayer, CCLayerLoader, PromoteLayerLoader> {};
