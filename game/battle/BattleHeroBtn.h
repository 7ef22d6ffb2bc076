#pragma once
#include <cstdint>

#include "engine/extension/CCBSelectorResolver.h"
#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCProgressTimer;
class CCSprite;

// One of the seven battle slots of the heroes taken into battle ("layout/common/czyx_btn_xg.ccbi"):
// a hero with its quality, level, elite mark and revive clock, an empty open slot, or a locked
// one. Tapping a hero or an open slot opens the dispatch choice for it; the info and clock
// buttons open the hero's information and its revive. The clock is a reverse radial bar made
// when the layout is read, a child of "mPBRoot".
class BattleHeroBtn : public CoverButton, public LayoutBindings<BattleHeroBtn> {
public:
    static constexpr char kLayout[] = "layout/common/czyx_btn_xg.ccbi";
    static constexpr char kClockFrame[] = "layout/layoutpic/c_cdban.png";
    enum Background : int32_t { kHero = 0, kOpen = 1, kLocked = 2 };

    static BattleHeroBtn* create();

    // The cover follows the control, then the revive clock.
    void update(float dt) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    // Shows the hero (its record and table row, when both exist) on the hero background.
    void setHero(int32_t heroId);
    // No hero, on background 1 (open) or 2 (locked).
    void setEmpty(int32_t index);
    // Shows background 0, 1 or 2 and hides the other two.
    void setBackground(int32_t index);
    // The clock of the hero's revival by the server clock: hidden once it is over, and in a
    // slot without a hero.
    void updateClock();

    void onClickedHero(CCObject* sender, CCControlEvent event);
    void onClickedInfo(CCObject* sender, CCControlEvent event);
    void onClickClock(CCObject* sender, CCControlEvent event);

    int32_t heroId() const { return m_heroId; }
    int32_t background() const { return m_background; }
    CCProgressTimer* clock() const { return m_clock; }

    // What the slot shows: the hero's, the open slot's and the locked slot's backgrounds, the
    // name, level and elite mark, the quality pad, and the revive's clock root, time and button.
    CCNode* heroBackground() const { return mHeroBG; }
    CCNode* slotBackground() const { return mSlotBG; }
    CCNode* lockedBackground() const { return mEmptyBG; }
    CCLabelBMFont* title() const { return mTitle; }
    CCLabelBMFont* level() const { return mLevel; }
    CCSprite* eliteMark() const { return mElite; }
    CCSprite* qualityPad() const { return mQtPad; }
    CCNode* clockRoot() const { return mPBRoot; }
    CCLabelBMFont* reviveTime() const { return mTime; }
    CoverButton* clockButton() const { return mClockBtn; }

private:
    friend class LayoutBindings<BattleHeroBtn>;
    template <class F>
    static void forEachMember(BattleHeroBtn& p, F&& f) {
        f("mTitle", p.mTitle);
        f("mLevel", p.mLevel);
        f("mTime", p.mTime);
        f("mIcon", p.mIcon);
        f("mPBRoot", p.mPBRoot);
        f("mHeroBG", p.mHeroBG);
        f("mSlotBG", p.mSlotBG);
        f("mEmptyBG", p.mEmptyBG);
        f("mClockBtn", p.mClockBtn);
        f("mQtPad", p.mQtPad);
        f("mElite", p.mElite);
    }
    static const LayoutButton<BattleHeroBtn> kButtons[];

    CCProgressTimer* m_clock = nullptr;  // child of mPBRoot
    int32_t m_background = kLocked;
    int32_t m_heroId = -1;

    CCNode* mHeroBG = nullptr;  // nodes of the layout
    CCNode* mSlotBG = nullptr;
    CCNode* mEmptyBG = nullptr;
    CCLabelBMFont* mTitle = nullptr;
    CCLabelBMFont* mLevel = nullptr;
    CCLabelBMFont* mTime = nullptr;
    CCSprite* mIcon = nullptr;
    CCSprite* mElite = nullptr;
    CCNode* mPBRoot = nullptr;
    CCSprite* mQtPad = nullptr;
    CoverButton* mClockBtn = nullptr;
};

class BattleHeroBtnLoader : public UILoader<BattleHeroBtn, CCNodeLoader, BattleHeroBtnLoader> {};
