#pragma once
#include <cstdint>
#include <optional>

#include "engine/extension/CCInvocation.h"
#include "game/data/HeroData.h"
#include "game/heroes/HeroCompareBars.h"
#include "game/ui/PopLayer.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;
class CoverButton;
class HeroManager;
class SoulTip;
struct tagHero;

// What the popups that raise a hero a step share (the star step, the beyond-god step, the
// promotion): the hero's picture, stars, quality and elite badge, its damage and hit points
// now, after the step and at their best (bars and "<now>+<gain>"), the step's item and meat,
// the button that takes the step, and home and close. Hidden until the popup's setHero shows
// it; the layout's nodes are required. The layouts name the label of the stars and the pad of
// the quality differently: each popup hands them over once its layout is bound.
class HeroStepPopup : public PopLayer {
public:
    // The best a hero can reach, against which its figures are drawn.
    static constexpr int32_t kBestQuality = 4;
    static constexpr int32_t kBestStars = 10;

    int32_t heroId() const { return m_heroId; }
    const HeroCompareBars& damageBars() const { return m_damage; }
    const HeroCompareBars& hpBars() const { return m_hp; }

    // Nodes of the layout that other screens and the tests read.
    CCLabelBMFont* titleLabel() const { return mTitle; }
    CCLabelBMFont* damageLabel() const { return mDmg; }
    CCNode* damageRoot() const { return mDmgRoot; }
    SoulTip* soulTip() const { return mSoulTip; }
    CCLabelTTF* itemCountLabel() const { return mItemNum; }
    CoverButton* costButton() const { return mCostBtn; }
    CCLabelBMFont* costLabel() const { return mCost; }

protected:
    // The handlers every step popup's layout binds.
    void mOnClickedHome(CCObject* sender, CCControlEvent event);
    void mOnClickedClose(CCObject* sender, CCControlEvent event);

    // The nodes every step popup's layout binds, for the popup's forEachMember.
    template <class F>
    static void forEachStepMember(HeroStepPopup& p, F&& f) {
        f("mTitle", p.mTitle);
        f("mDmg", p.mDmg);
        f("mDmgRoot", p.mDmgRoot);
        f("mHP", p.mHP);
        f("mHPRoot", p.mHPRoot);
        f("mSoulTip", p.mSoulTip);
        f("mItemNum", p.mItemNum);
        f("mCostBtn", p.mCostBtn);
        f("mCost", p.mCost);
        f("mIcon", p.mIcon);
        f("mElite", p.mElite);
    }

    // Once the layout is bound: the bars built, the label of the stars and the pad of the
    // quality kept, the popup hidden.
    void stepNodesBound(CCLabelBMFont* stars, CCSprite* qualityPad);

    // A held hero with its row.
    struct Hero {
        const tagHero& held;
        const HeroInfo& info;
    };
    // The hero of the type, held and with a row (a popup for any other hero traps with the
    // message): remembered as the popup's hero, its picture, stars, quality and elite badge
    // shown.
    Hero showHero(int32_t type, const char* notHeld);
    // The bars and "<now>+<gain>".
    void showDamage(int32_t now, int32_t next, int32_t best);
    void showHp(int32_t now, int32_t next, int32_t best);
    // The item line, with its tile and count hidden when the step asks for no item.
    void showItemLine(const std::optional<HeroItemCount>& need);
    // The meat, red when the player has less.
    void showCost(int32_t cost);
    // Asks for the step of the popup's hero; the popup closes when it was sent or parked.
    void takeStep(int32_t (HeroManager::*step)(int32_t type));

private:
    CCLabelBMFont* mHP = nullptr;  // nodes of the layout
    CCNode* mHPRoot = nullptr;
    CCSprite* mIcon = nullptr;
    CCSprite* mElite = nullptr;
    CCLabelBMFont* m_stars = nullptr;  // the layout's nodes, kept by stepNodesBound
    CCSprite* m_qualityPad = nullptr;
    HeroCompareBars m_damage;
    HeroCompareBars m_hp;
    int32_t m_heroId = -1;

protected:
    CCLabelBMFont* mTitle = nullptr;  // nodes of the layout
    CCLabelBMFont* mDmg = nullptr;
    CCNode* mDmgRoot = nullptr;
    SoulTip* mSoulTip = nullptr;
    CCLabelTTF* mItemNum = nullptr;
    CoverButton* mCostBtn = nullptr;
    CCLabelBMFont* mCost = nullptr;
};
