/*
 * Compares a soldier type's values at its current and next research level and lets the player
 * start that research. The caller sets the type, calls fill() and then shows the popup; loading
 * has already stacked two bars in each value row. fill() works from three levels, current, next
 * and top, and the launch handler leaves the final decision to the research manager.
 */
#include "game/buildings/SoldierUpInfoLayer.h"

#include <string>

#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "game/buildings/BuildingPanel.h"
#include "game/buildings/SoldierUpgradeLayer.h"
#include "game/buildings/soldierStats.h"
#include "game/data/Cost.h"
#include "game/data/SoldierData.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/UpgradeSoldierData.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/openPopup.h"

SoldierUpInfoLayer* SoldierUpInfoLayer::create() {
    return UIFactory::createInitialised<SoldierUpInfoLayer>();
}

const LayoutButton<SoldierUpInfoLayer> SoldierUpInfoLayer::kButtons[] = {
    {"mOnClickedHome", &SoldierUpInfoLayer::onClickedHome},
    {"mOnClickedClose", &SoldierUpInfoLayer::onClickedClose},
    {"mOnClickedUpgrade", &SoldierUpInfoLayer::onClickedUpgrade},
};

void SoldierUpInfoLayer::onLayoutBound() {
    // The order is that of Row and must match the value and label tables in fill().
    CCNode* holders[kRowCount] = {mGoldBG, mHPBG, mPriceRoot};
    for (int row = 0; row < kRowCount; ++row) {
        // The green bar goes in last so that it is drawn over the yellow one.
        m_yellow[row] = BuildingPanel::addBar(holders[row], true);
        m_green[row] = BuildingPanel::addBar(holders[row], false);
    }
    setVisible(false);
}

void SoldierUpInfoLayer::fill() {
    if (m_type == -1) return;
    const SoldierInfo* row = SoldierData::instance()->find(m_type);
    const UpgradeSoldierType* research = UpgradeSoldierData::instance()->find(m_type);
    // Apart from -1, a type must have both its soldier row and its research row; a missing one
    // stops here, before either is read.
    if (!row || !research) CC_TRAP("a research detail for a soldier type without its rows");
    BuildingPanel::setText(mTitle, row->name);
    UIHelpers::showFrame(mIcon, row->pic_name + "2.png");

    const SoldierUpManager* manager = SoldierUpManager::instance();
    const int32_t level = manager->soldierLevel(m_type);
    const int32_t top = research->levelCount;
    // Levels the server sends beyond the table count as the top: no lookup past it.
    const bool atTop = manager->isTopLevel(m_type);
    // At level 3 of 5 the next level is 4. At the top it equals the current level, which makes the
    // difference 0 and both bars equally long.
    const int32_t next = atTop ? level : level + 1;
    if (!atTop)
        BuildingPanel::setText(
            mCostTime,
            UIHelpers::formatDuration(UpgradeSoldierData::instance()->uplevelTime(m_type, next)));

    using Value = int32_t (*)(int32_t, int32_t);
    const Value values[kRowCount] = {&soldierDamage, &soldierMaxHp, &soldierTrainingCost};
    CCLabelBMFont* labels[kRowCount] = {mGold, mHP, mPrice};
    for (int i = 0; i < kRowCount; ++i) {
        // With 40 now, 50 at the next level and 80 at the top, the label reads "40 + 10", the
        // yellow bar stands for 50 of 80 and the green one for 40 of 80, leaving the gain visible
        // as a yellow end.
        const int32_t a = values[i](m_type, level);
        const int32_t b = values[i](m_type, next);
        const int32_t c = values[i](m_type, top);
        // The subtraction is done in 64 bits, so two 32-bit values far apart cannot overflow it.
        BuildingPanel::setText(labels[i],
                               std::to_string(a) + " + " + std::to_string(int64_t{b} - a));
        if (m_yellow[i])
            m_yellow[i]->setPercentage(
                BuildingPanel::percentOf(static_cast<float>(b), static_cast<float>(c)));
        if (m_green[i])
            m_green[i]->setPercentage(
                BuildingPanel::percentOf(static_cast<float>(a), static_cast<float>(c)));
    }

    showSoldierTraits(*row, next, {mTT, mDT, mWT, mTTime, mSpeed});
    // At the top level the cost shown is the top level's own, when the table has it.
    if (!atTop)
        BuildingPanel::setText(mCost, std::to_string(Cost::ofResearch(m_type, next - 1).amount));
    else if (research->reaches(top))
        BuildingPanel::setText(
            mCost, std::to_string(UpgradeSoldierData::instance()->levelCost(m_type, top)));
    // The button is in colour only when the type can be researched, is below its top level and no
    // research is running.
    if (mLaunch)
        mLaunch->setGray(manager->researchState(m_type) != SoldierUpManager::kCanResearch ||
                         atTop || manager->researchRuns());
}

// Closes the detail alone; the research panel beneath stays open.
void SoldierUpInfoLayer::onClickedHome(CCObject*, CCControlEvent) {
    close();
}

// The reference held here keeps the layer alive until both popups are closed, even if closing
// drops the last other reference; it must be released on every way out.
void SoldierUpInfoLayer::onClickedClose(CCObject*, CCControlEvent) {
    retain();
    close();
    // The panel is found by its popup name; when it is not open the lookup yields nothing to
    // close.
    if (auto* panel = dynamic_cast<PopLayer*>(findPopup("SoldierUpgradeLayer", nullptr)))
        panel->close();
    release();
}

void SoldierUpInfoLayer::onClickedUpgrade(CCObject*, CCControlEvent) {
    // Starting posts events the open panels follow; the detail lives until it closes.
    retain();
    // When the manager refuses the start, the detail stays open for the player.
    if (SoldierUpManager::instance()->tryStartResearch(m_type)) close();
    release();
}
