/*
 * Turns a building type and a count into the tile's picture and one of two marks.
 */
#include "game/buildings/BuildPicture.h"

#include <string>

#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/BuildingData.h"
#include "game/ui/UIFactory.h"

BuildPicture* BuildPicture::create() {
    return UIFactory::createInitialised<BuildPicture>();
}

void BuildPicture::setBuilding(int32_t type, int32_t count) {
    // Hidden before the lookup, so a reused tile keeps no mark of its former type.
    mText->setVisible(false);
    mNew->setVisible(false);
    const BuildingTypeInfo* entry = BuildingData::instance()->find(type);
    if (!entry) return;
    const std::string frame = entry->pic_name + "1.png";
    // A frame the cache lacks leaves the former picture in place.
    if (CCSpriteFrame* picture =
            CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame.c_str()))
        mPicture->setDisplayFrame(picture);
    // A count of 3 gives "X3"; only 0 brings up the other mark.
    if (count != 0) {
        mText->setString(("X" + std::to_string(count)).c_str());
        mText->setVisible(true);
    } else {
        mNew->setVisible(true);
    }
}
