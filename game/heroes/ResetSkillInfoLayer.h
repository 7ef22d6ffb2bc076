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

// The skill reset popup ("layout/interface/heroconsole_baptize.ccbi"), opened from the hero
// console's information page: the hero's buff (kind 0) or skill (kind 1), and for the buff the
// pills and diamonds of the two resets of the hero's quality with the skill ranges they roll
// in. A reset the player cannot pay has its button grey. A buff the hero lacks, or a quality
// the reset table has no row for, closes the popup. Either reset the player can pay hands over
// to its confirmation (ResetSkillLayer); one he cannot is refused with a notice. The layout's
// nodes are required.
class ResetSkillInfoLayer : public PopLayer, public LayoutBindings<ResetSkillInfoLayer> {
public:
    static ResetSkillInfoLayer* create();

    // Fills and shows the popup for the hero type, or closes it.
    void setHero(int32_t type, int32_t kind);
    int32_t heroId() const { return m_heroId; }

    void onClickedClose(CCObject* sender, CCControlEvent event);
    // The plain reset (pills) and the dear one (diamonds, then pills).
    void onRefresh(CCObject* sender, CCControlEvent event);
    void onRefreshH(CCObject* sender, CCControlEvent event);

    // Nodes of the layout that other screens and the tests read.
    CCLabelBMFont* diamondCostLabel() const { return mDiamondCost; }
    CCLabelTTF* freeCount1Label() const { return mFreeNum1; }
    CCLabelTTF* freeCount2Label() const { return mFreeNum2; }
    CCControlButton* highResetSkillButton() const { return mHResetSkillBtn; }
    CCControlButton* resetSkillButton() const { return mResetSkillBtn; }
    CCLabelTTF* skillNameLabel() const { return mSkillName; }
    CCLabelTTF* typeCostLabel() const { return mTypeCostNum; }

private:
    friend class LayoutBindings<ResetSkillInfoLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(ResetSkillInfoLayer& o, F&& f);
    static const LayoutButton<ResetSkillInfoLayer> kButtons[];

    // The prices and ranges of the resets of the quality; false when the table has no row.
    bool showResets(int32_t quality);
    // Opens the confirmation of the mode under the UI root and closes this popup.
    void confirm(int32_t mode);

    int32_t m_heroId = -1;

    CCLabelTTF* mSkillName = nullptr;  // nodes of the layout
    CCSprite* mIcon = nullptr;
    CCLabelTTF* mDesc = nullptr;
    CCLabelTTF* mEffectDesc = nullptr;
    CCSprite* mCostTypeIcon = nullptr;
    CCLabelTTF* mTypeCostNum = nullptr;
    CCLabelBMFont* mDiamondCost = nullptr;
    CCLabelTTF* mFreeNum1 = nullptr;
    CCLabelTTF* mFreeNum2 = nullptr;
    CCControlButton* mHResetSkillBtn = nullptr;
    CCControlButton* mResetSkillBtn = nullptr;
};

class ResetSkillInfoLayerLoader
    : public UILoader<ResetSkillInfoLayer, CCLayerLoader, ResetSkillInfoLayerLoader> {};
