#include "game/buildings/BuildPicture.h"

#include <string>

#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/BuildingData.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"

BuildPicture* BuildPicture::create() {
    return UIFactory::createInitialised<BuildPicture>();
}

void BuildPicture::setBuilding(int32_t type, int32_t count) {
    if (!mPicture || !mText || !mNew) CC_TRAP("a building picture's layout lacks a member");
    mText->setVisible(false);
    mNew->setVisible(false);
    const BuildingTypeInfo* entry = BuildingData::instance()->find(type);
    if (!entry) return;
    const std::string frame = entry->pic_name + "1.png";
    if (CCSpriteFrame* picture =
            CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame.c_str()))
        mPicture->setDisplayFrame(picture);
    if (count != 0) {
        mText->setString(("X" + std::to_string(count)).c_str());
        mText->setVisible(true);
    } else {
        mNew->setVisible(true);
    }
}

bool BuildPicture::onAssignCCBMemberVariable(CCObject* target, CCString* name, CCNode* node) {
    if (target != this) return false;
    if (!node) CC_TRAP("a building picture's member without a node");
    return bindMember(name, "mPicture", node, mPicture) || bindMember(name, "mText", node, mText) ||
           bindMember(name, "mNew", node, mNew);
}
