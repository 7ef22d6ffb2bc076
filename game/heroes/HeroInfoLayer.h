#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCProgressTimer;
class CCSprite;
class CoverButton;

// The hero information popup ("layout/interface/yxxx_xg.ccbi"): a held hero's picture, name,
// stars, quality, elite mark, damage per second and hit points against the best the hero can
// reach, skill and buff. The opener may pass a companion node, hidden while the popup is open
// and shown again by the home button (not by the close button); the popup keeps it (retained)
// until it goes. A hero not held fills nothing and shows nothing. The layout's nodes are
// required.
class HeroInfoLayer : public PopLayer, public LayoutBindings<HeroInfoLayer> {
public:
    static constexpr char kBarFrame[] = "layout/layoutpic/c_shujutiao_lvsetiao_fangge.png";

    static HeroInfoLayer* create();
    ~HeroInfoLayer() override;

    void setHero(int32_t heroId, CCNode* companion);
    int32_t heroId() const { return m_heroId; }
    CCNode* companion() const { return m_companion; }

    void setLevel(int32_t stars);
    void setQuality(int32_t quality);
    void setDamage(int32_t value, int32_t best);
    void setHp(int32_t value, int32_t best);
    void setSkill(int32_t skillId, int32_t level);

    void onClickedClose(CCObject* sender, CCControlEvent event);
    void onClickedHome(CCObject* sender, CCControlEvent event);

    CCProgressTimer* damageBar() const { return m_damageBar; }
    CCProgressTimer* hpBar() const { return m_hpBar; }

    // Nodes of the layout that other screens and the tests read.
    CoverButton* backButton() const { return mBack; }
    CCLabelTTF* buffDescLabel() const { return mBuffDesc; }
    CCSprite* buffIcon() const { return mBuffIcon; }
    CCLabelTTF* buffNameLabel() const { return mBuffName; }
    CCNode* closeButton() const { return mClose; }
    CCNode* eliteMark() const { return mElite; }
    CCLabelBMFont* levelLabel() const { return mLevel; }
    CCLabelTTF* skillDescLabel() const { return mSkillDesc; }
    CCLabelTTF* skillNameLabel() const { return mSkillName; }
    CCLabelBMFont* titleLabel() const { return mTitle; }

private:
    friend class LayoutBindings<HeroInfoLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(HeroInfoLayer& o, F&& f);
    static const LayoutButton<HeroInfoLayer> kButtons[];
    // Requires the nodes and makes the two bars (a missing bar picture is logged).
    void onLayoutBound();

    CCProgressTimer* m_damageBar = nullptr;  // children of their holders
    CCProgressTimer* m_hpBar = nullptr;
    CCNode* m_companion = nullptr;  // retained while kept
    int32_t m_heroId = -1;

    CCLabelBMFont* mTitle = nullptr;  // nodes of the layout
    CCLabelBMFont* mLevel = nullptr;
    CCSprite* mQuanlityPad = nullptr;
    CCSprite* mIcon = nullptr;
    CCLabelBMFont* mDmg = nullptr;
    CCNode* mDmgRoot = nullptr;
    CCLabelBMFont* mHP = nullptr;
    CCNode* mHPRoot = nullptr;
    CCSprite* mSkillIcon = nullptr;
    CCLabelTTF* mSkillName = nullptr;
    CCLabelTTF* mSkillCommon = nullptr;
    CCLabelTTF* mSkillDesc = nullptr;
    CCSprite* mBuffIcon = nullptr;
    CCLabelTTF* mBuffName = nullptr;
    CCLabelTTF* mBuffDesc = nullptr;
    CoverButton* mBack = nullptr;
    CCNode* mClose = nullptr;
    CCNode* mElite = nullptr;
};

class HeroInfoLayerLoader : public UILoader<HeroInfoLayer, CCLayerLoader, HeroInfoLayerLoader> {};
