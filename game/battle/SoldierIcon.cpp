/*
 * Fills one soldier tile: the two labels come straight from the arguments, the picture from the
 * type's row in the soldier table.
 */
#include "game/battle/SoldierIcon.h"

#include <string>

#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/SoldierData.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

SoldierIcon* SoldierIcon::create() {
    return UIFactory::createUninitialised<SoldierIcon>();
}

void SoldierIcon::set(int32_t type, int32_t count, int32_t level) {
    mLevel->setString(std::to_string(level).c_str());
    mNum->setString(("X " + std::to_string(count)).c_str());
    // An unknown type leaves the sprite as it was.
    if (const SoldierInfo* row = SoldierData::instance()->find(type))
        UIHelpers::showFrame(mIcon, row->pic_name + "1.png");
}
