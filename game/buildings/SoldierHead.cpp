/*
 * Shows one soldier type's icon and research level: loading binds the layout's nodes first, then
 * fill() writes into those that are present.
 */
#include "game/buildings/SoldierHead.h"

#include <string>

#include "engine/core/CCString.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/SoldierData.h"
#include "game/data/SoldierUpManager.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

SoldierHead* SoldierHead::create() {
    return UIFactory::createInitialised<SoldierHead>();
}

void SoldierHead::fill(int32_t type) {
    const SoldierInfo* row = SoldierData::instance()->find(type);
    // An unknown type leaves the head untouched, so one filled before keeps its former icon and
    // level.
    if (!row) return;
    UIHelpers::showFrame(mIcon, row->pic_name + "1.png");
    if (mLevel)
        mLevel->setString(std::to_string(SoldierUpManager::instance()->soldierLevel(type)).c_str());
    if (mNum) mNum->setVisible(false);
}
