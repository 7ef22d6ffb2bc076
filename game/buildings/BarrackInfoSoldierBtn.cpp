/*
 * Fills one soldier head from the soldier table and the research level, and switches it between
 * its locked and open looks. setSoldier writes the labels and the icon and leaves visibility and
 * grey to setLocked. A press on either button passes the stored soldier type to the soldier's
 * information.
 */
#include "game/buildings/BarrackInfoSoldierBtn.h"

#include <string>

#include "engine/core/CCString.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/buildings/SoldierInfoLayer.h"
#include "game/data/Cost.h"
#include "game/data/SoldierData.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/levelCaption.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

BarrackInfoSoldierBtn* BarrackInfoSoldierBtn::create() {
    return UIFactory::createInitialised<BarrackInfoSoldierBtn>();
}

void BarrackInfoSoldierBtn::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    CoverButton::onNodeLoaded(node, nodeLoader);
    LayoutBindings<BarrackInfoSoldierBtn>::onNodeLoaded(node, nodeLoader);
    // mBtn is null until the layout has been read, so its silent event is set here and not at
    // construction.
    if (mBtn) mBtn->setSilentEvent(kSilentEvent);
}

const LayoutButton<BarrackInfoSoldierBtn> BarrackInfoSoldierBtn::kButtons[] = {
    {"onClickedThis", &BarrackInfoSoldierBtn::onClickedThis},
    {"onClickedInfo", &BarrackInfoSoldierBtn::onClickedThis},
};

void BarrackInfoSoldierBtn::setSoldier(int32_t type, bool unlocked) {
    // Stored before the lookup, so a head whose type has no row still hands that type on when
    // pressed.
    soldierType = type;
    const SoldierInfo* row = SoldierData::instance()->find(type);
    if (!row) return;
    const int32_t level = SoldierUpManager::instance()->soldierLevel(type);
    if (mStar) mStar->setString(std::to_string(level).c_str());
    if (mCost) mCost->setString(std::to_string(Cost::ofSoldier(type, level).amount).c_str());
    UIHelpers::showFrame(mIcon, row->pic_name + "1.png");
    setLocked(!unlocked);
    if (mLevel) mLevel->setString(levelCaption(row->armory_level).c_str());
}

void BarrackInfoSoldierBtn::setLocked(bool locked) {
    m_locked = locked;
    // The casts give the list one element type, CCNode*, as the members are of different node
    // classes.
    for (CCNode* shown : {static_cast<CCNode*>(mOpened), static_cast<CCNode*>(mBtn),
                          static_cast<CCNode*>(mStarLevel), static_cast<CCNode*>(mStar)})
        if (shown) shown->setVisible(!locked);
    if (mClosed) mClosed->setVisible(locked);
    // Has to run before the info button's grey is taken off below, or it would be put back.
    setGray(locked);
    // The info button of a locked head stays in colour.
    if (locked && mInfo) mInfo->setGrayScale(false);
}

void BarrackInfoSoldierBtn::onClickedThis(CCObject*, CCControlEvent) {
    openSoldierInfo(soldierType);
}
