#pragma once
#include <cstdint>

#include "engine/extension/CCBSelectorResolver.h"
#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelProtocol;
class CCProgressTimer;
class CCSprite;

// The button of one of the player's heroes on the battle HUD ("layout/common/zd_yxBat_xg.ccbi"):
// head icon, level, quality frame and pad, elite mark, energy pips "1" to "4" and a radial bar
// that shows a running recovery, or, for the HUD, that the hero is short of energy. An empty
// button (no hero) shows only "back_line". The HUD, owner of the layout, takes the presses.
class HeroBtn : public CoverButton, public LayoutBindings<HeroBtn> {
public:
    static constexpr char kLayout[] = "layout/common/zd_yxBat_xg.ccbi";
    static constexpr int kPipCount = 4;

    static HeroBtn* create();

    // The player's hero of the type, or the empty look for -1 or a hero the player lacks.
    void setHero(int32_t type);
    // The quality frame of the control and the pad; only on a change.
    void setQuality(int32_t quality);
    // Pips for energy 0 to 4: none, one red, two yellow, three or four green.
    void setEnergy(int32_t energy);
    // The bar at 100 % (true) or hidden.
    void setLowEnergy(bool low);
    void setEnergyBarEnabled(bool enabled) { m_energyBarEnabled = enabled; }

    void update(float dt) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;
    // The press goes to the HUD, owner of the layout; the button itself does nothing.
    void onClickedHero(CCObject*, CCControlEvent) {}

    int32_t heroType() const { return m_type; }
    int32_t shownLevel() const { return m_level; }
    int32_t shownQuality() const { return m_quality; }
    bool energyBarShown() const { return m_energyBarShown; }
    CCProgressTimer* energyBar() const { return m_energyBar; }
    CCNode* pip(int i) const { return m_pips[i]; }
    CCSprite* icon() const { return mIcon; }
    CCNode* levelNode() const { return m_levelNode; }
    CCNode* elite() const { return mElite; }
    CCNode* selectionMark() const { return mSel; }
    CCNode* emptyLook() const { return back_line; }
    CCNode* energyFrame() const { return wk; }
    CCSprite* pad() const { return mPad; }
    CCControlButton* button() const { return m_button; }

    bool selected = false;

private:
    friend class LayoutBindings<HeroBtn>;
    template <class F>
    static void forEachMember(HeroBtn& p, F&& f) {
        f("mLevel", p.m_levelNode);
        f("mIcon", p.mIcon);
        f("mStarRoot", p.mStarRoot);
        f("mPad", p.mPad);
        f("mElite", p.mElite);
        f("mSel", p.mSel);
        f("button", p.m_button);
        f("back_line", p.back_line);
        f("wk", p.wk);
        for (int i = 0; i < kPipCount; ++i) f(kPipNames[i], p.m_pips[i]);
    }
    static constexpr const char* kPipNames[kPipCount] = {"1", "2", "3", "4"};
    static const LayoutButton<HeroBtn> kButtons[];

    int32_t m_type = -1;
    int32_t m_level = -1;
    int32_t m_quality = -1;
    bool m_energyBarShown = false;
    bool m_energyBarEnabled = true;
    CCProgressTimer* m_energyBar = nullptr;  // a child of mStarRoot
    CCLabelProtocol* mLevel = nullptr;       // nodes of the layout
    CCNode* m_levelNode = nullptr;
    CCSprite* mIcon = nullptr;
    CCNode* mStarRoot = nullptr;
    CCSprite* mPad = nullptr;
    CCNode* mElite = nullptr;
    CCNode* mSel = nullptr;
    CCControlButton* m_button = nullptr;
    CCNode* back_line = nullptr;
    CCNode* wk = nullptr;
    CCNode* m_pips[kPipCount] = {};
};

class HeroBtnLoader : public UILoader<HeroBtn, CCNodeLoader, HeroBtnLoader> {};
