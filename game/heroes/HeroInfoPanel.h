#pragma once
#include <cstdint>
#include <vector>

#include "engine/CCNode.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCLabelTTF;
class CCProgressTimer;
class CoverButton;

// The hero console's first information page ("layout/interface/heroconsole_inform.ccbi"): the
// shown hero's damage per second and hit points against the best the hero can reach, with the
// additions of its yellow points and the buttons that open them; its skill and buff with the
// buttons that describe them; and the skill reset. It can point arrows at the add buttons; the
// arrows are children of the UI root, kept (retained) here until cleared or the page goes.
class HeroInfoPanel : public CCNode, public LayoutBindings<HeroInfoPanel> {
public:
    static constexpr char kLayout[] = "layout/interface/heroconsole_inform.ccbi";
    static constexpr char kSkillLayout[] = "layout/interface/heroconsole_skill.ccbi";
    static constexpr char kResetLayout[] = "layout/interface/heroconsole_baptize.ccbi";
    static constexpr char kArrowLayout[] = "layout/common/jt_y.ccbi";
    // The hero type that takes no yellow points.
    static constexpr int32_t kNoYellowHero = 20;
    // The arrows stand in front of everything under the UI root.
    static constexpr int kArrowZ = 1000000;

    static HeroInfoPanel* create();
    ~HeroInfoPanel() override;

    // Fills the page for the hero; nothing for -1. A hero without a row is a programming error.
    void setHero(int32_t type);
    int32_t heroType() const { return m_heroType; }
    void pointAtAddButtons();
    void clearArrows();
    const std::vector<CCNode*>& arrows() const { return m_arrows; }
    // For the hero type that takes no yellow points: the notice, and true.
    bool refuseAdd();
    // The yellow-point popup of the attribute (0 damage, 1 hit points) under the UI root.
    void openYellowPoint(int32_t kind);

    void onSkillInfo(CCObject* sender, CCControlEvent event);
    void onBuffInfo(CCObject* sender, CCControlEvent event);
    void onResetBuffInfo(CCObject* sender, CCControlEvent event);
    void onAddHP(CCObject* sender, CCControlEvent event);
    void onAddDmg(CCObject* sender, CCControlEvent event);

    CCProgressTimer* damageBar() const { return m_damageBar; }
    CCProgressTimer* hpBar() const { return m_hpBar; }

    // Nodes of the layout that other screens and the tests read.
    CCControlButton* addDamageButton() const { return mAddDmg; }
    CCControlButton* addHitPointsButton() const { return mAddHP; }
    CCLabelTTF* attackLevelLabel() const { return mAtkLevel; }
    CCNode* attackTitle() const { return mAtkTitle; }
    CCLabelTTF* buffDescLabel() const { return mBuffDesc; }
    CCLabelTTF* buffNameLabel() const { return mBuffName; }
    CCNode* buffPad() const { return mBuffPad; }
    CCLabelBMFont* damageLabel() const { return mDmg; }
    CCLabelBMFont* hitPointsLabel() const { return mHP; }
    CCLabelTTF* hitPointsLevelLabel() const { return mHPLevel; }
    CCNode* hitPointsTitle() const { return mHPTitle; }
    CoverButton* resetBuffButton() const { return mResetBuffBtn; }
    CCLabelTTF* skillNameLabel() const { return mSkillName; }
    CCLabelTTF* skillOneLabel() const { return mSkillOne; }

private:
    friend class LayoutBindings<HeroInfoPanel>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(HeroInfoPanel& o, F&& f);
    static const LayoutButton<HeroInfoPanel> kButtons[];
    // Requires the nodes, makes the two bars and gives the buttons the tap guard (the page
    // lies in a carousel).
    void onLayoutBound();

    void showAddButtons(int32_t type);
    void showSkill(int32_t type);
    void showBuff(int32_t type);
    void showStats(int32_t type);
    void pointAt(CCNode* node);
    // The skill popup (kind 1 skill, 0 buff) or the reset popup under the UI root, filled.
    void openSkillPopup(int32_t kind);
    void openResetPopup();

    CCProgressTimer* m_damageBar = nullptr;  // children of their holders
    CCProgressTimer* m_hpBar = nullptr;
    std::vector<CCNode*> m_arrows;  // retained while listed
    int32_t m_heroType = -1;

    CCLabelBMFont* mDmg = nullptr;  // nodes of the layout
    CCNode* mDmgRoot = nullptr;
    CCLabelBMFont* mHP = nullptr;
    CCNode* mHPRoot = nullptr;
    CCControlButton* mAddDmg = nullptr;
    CCControlButton* mAddHP = nullptr;
    CoverButton* mResetBuffBtn = nullptr;
    CCLabelTTF* mAtkLevel = nullptr;
    CCLabelTTF* mHPLevel = nullptr;
    CCLabelTTF* mSkillName = nullptr;
    CCLabelTTF* mSkillOne = nullptr;
    CoverButton* mSkillBtn = nullptr;
    CCLabelTTF* mBuffName = nullptr;
    CCLabelTTF* mBuffDesc = nullptr;
    CoverButton* mBuffBtn = nullptr;
    CCNode* mBuffPad = nullptr;
    CCNode* mAtkTitle = nullptr;
    CCNode* mHPTitle = nullptr;
};

class HeroInfoPanelLoader : public UILoader<HeroInfoPanel, CCNodeLoader, HeroInfoPanelLoader> {};
