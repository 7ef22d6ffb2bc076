#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;

// The confirmation of a skill reset ("layout/interface/baptize.ccbi"): the pills held against
// the pills the reset of the hero's quality takes, the diamonds of the dear reset, and the
// range of skill levels it rolls. Either reset button sends the reset while the pills still
// cover it, and closes the popup in every case. Hidden until setHero shows it; the layout's
// nodes are required.
class ResetSkillLayer : public PopLayer, public LayoutBindings<ResetSkillLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/baptize.ccbi";
    static constexpr int32_t kPlain = 0;
    static constexpr int32_t kDear = 1;

    static ResetSkillLayer* create();

    // Fills and shows the popup for the mode; closes it (logged) for a hero not held or a
    // quality without a reset row.
    void setHero(int32_t type, int32_t mode);
    int32_t heroId() const { return m_heroId; }
    int32_t mode() const { return m_mode; }

    void onClickedClose(CCObject* sender, CCControlEvent event);
    void onClickedResetSkill(CCObject* sender, CCControlEvent event);
    void onClickedResetHSkill(CCObject* sender, CCControlEvent event);

    // Nodes of the layout that other screens and the tests read.
    CCLabelBMFont* diamondCostLabel() const { return mDiamondCostNum; }
    CCNode* highSkillNode() const { return mHSkillNode; }
    CCNode* skillNode() const { return mSkillNode; }
    CCLabelBMFont* titleLabel() const { return mTitle; }
    CCLabelTTF* typeCostLabel() const { return mTypeNum; }
    CCLabelTTF* noticeLabel() const { return nNotice; }

private:
    friend class LayoutBindings<ResetSkillLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(ResetSkillLayer& o, F&& f);
    static const LayoutButton<ResetSkillLayer> kButtons[];
    void onLayoutBound();

    // Sends the reset of the mode when the pills cover it, then closes.
    void reset(int32_t mode);

    int32_t m_heroId = -1;
    int32_t m_mode = kPlain;

    CCLabelTTF* nNotice = nullptr;  // nodes of the layout
    CCLabelBMFont* mTitle = nullptr;
    CCLabelTTF* mTypeNum = nullptr;
    CCLabelBMFont* mDiamondCostNum = nullptr;
    CCSprite* mTypeIcon = nullptr;
    CCNode* mSkillNode = nullptr;
    CCNode* mHSkillNode = nullptr;
    CCControlButton* mBtn2 = nullptr;
    CCControlButton* mBtn1 = nullptr;
};

class ResetSkillLayerLoader
    : public UILoader<ResetSkillLayer, CCLayerLoader, ResetSkillLayerLoader> {};
