/*
 * Opens and fills a read-only popup about one soldier type. openSoldierInfo() gets the popup,
 * stores the type, fills it and shows it last; setSoldier() depends on that stored type. Loading
 * adds one bar to each of three holders, and filling then sets each bar to the value at the
 * current research level measured against the value at the top level.
 */
#include "game/buildings/SoldierInfoLayer.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "game/buildings/BuildingPanel.h"
#include "game/buildings/soldierStats.h"
#include "game/data/SoldierData.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/UpgradeSoldierData.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/openPopupAs.h"

namespace {

// Where the popup stands among the UI root's children.
constexpr int kSoldierInfoLayerPopupZ = 2;

}  // namespace

SoldierInfoLayer* SoldierInfoLayer::create() {
    return UIFactory::createInitialised<SoldierInfoLayer>();
}

const LayoutButton<SoldierInfoLayer> SoldierInfoLayer::kButtons[] = {
    {"mOnClickedHome", &SoldierInfoLayer::onClickedClose},
    {"mOnClickedClose", &SoldierInfoLayer::onClickedClose},
};

void SoldierInfoLayer::onLayoutBound() {
    // The holders follow the order of Row, and the value and label tables in setSoldier() repeat
    // it; a changed order in one of them would put a bar beside the wrong number.
    CCNode* holders[kRowCount] = {mGoldBG, mHPBG, mPriceRoot};
    for (int row = 0; row < kRowCount; ++row)
        m_bars[row] = BuildingPanel::addBar(holders[row], false);
    setVisible(false);
}

void SoldierInfoLayer::setSoldier() {
    if (m_type == -1) return;
    const SoldierInfo* row = SoldierData::instance()->find(m_type);
    const UpgradeSoldierType* research = UpgradeSoldierData::instance()->find(m_type);
    // Any type other than -1 must have both rows: the soldier row gives name, picture and traits,
    // the research row gives the top level the bars are measured against.
    if (!row || !research) CC_TRAP("soldier information for a type without its rows");
    BuildingPanel::setText(mTitle, row->name);
    UIHelpers::showFrame(mIcon, row->pic_name + "2.png");

    const SoldierUpManager* manager = SoldierUpManager::instance();
    const int32_t level = manager->soldierLevel(m_type);
    const int32_t top = research->levelCount;
    const bool atTop = manager->isTopLevel(m_type);

    using Value = int32_t (*)(int32_t, int32_t);
    // Each function takes the type and a level, so the same loop can ask for the current and the
    // top value.
    const Value values[kRowCount] = {&soldierDamage, &soldierMaxHp, &soldierTrainingCost};
    CCLabelBMFont* labels[kRowCount] = {mGold, mHP, mPrice};
    for (int i = 0; i < kRowCount; ++i) {
        const int32_t now = values[i](m_type, level);
        BuildingPanel::setText(labels[i], std::to_string(now));
        // With a value of 30 now and 60 at the top level, the bar is set to the percentage of 30
        // in 60.
        if (m_bars[i])
            m_bars[i]->setPercentage(BuildingPanel::percentOf(
                static_cast<float>(now), static_cast<float>(values[i](m_type, top))));
    }
    // Below the top level the training time shown is that of the next level.
    showSoldierTraits(*row, atTop ? level : level + 1, {mTT, mDT, mWT, mTTime, mSpeed});
    if (mDesc) mDesc->setString(row->desc.c_str());
}

void SoldierInfoLayer::onClickedClose(CCObject*, CCControlEvent) {
    close();
}

SoldierInfoLayer* openSoldierInfo(int32_t type) {
    auto* info = openPopupAs<SoldierInfoLayer, SoldierInfoLayerLoader>(
        SoldierInfoLayer::kLayout, "SoldierInfoLayer", getUIRoot(), kSoldierInfoLayerPopupZ);
    if (!info) {
        CCLog("SoldierInfoLayer cannot be opened from %s", SoldierInfoLayer::kLayout);
        return nullptr;
    }
    // The type has to be stored before setSoldier(), which returns at once while it is still -1.
    info->setSoldierType(type);
    info->setSoldier();
    info->show(PopLayer::kDefaultDim);
    return info;
}
