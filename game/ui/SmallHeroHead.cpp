#include "game/ui/SmallHeroHead.h"

#include <string>

#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/bindMember.h"

SmallHeroHead* SmallHeroHead::create() {
    return UIFactory::createInitialised<SmallHeroHead>();
}

void SmallHeroHead::setLevel(int32_t level) {
    if (mLevel) mLevel->setString(std::to_string(level).c_str());
}

void SmallHeroHead::setHero(int32_t quality) {
    const std::string background = UIHelpers::qualityFramePath(quality);
    CCSpriteFrame* frame =
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(background.c_str());
    if (mQtBG && frame) {
        mQtBG->setSpriteFrame(frame);
        mQtBG->setPreferredSize(getContentSize());
    }
    UIHelpers::showFrame(mPad, UIHelpers::itemFramePath(quality));
}

bool SmallHeroHead::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                              CCNode* node) {
    if (target != this) return false;
    CCString* name = memberVariableName;
    return bindMember(name, "mIcon", node, mIcon) || bindMember(name, "mLevel", node, mLevel) ||
           bindMember(name, "mQtBG", node, mQtBG) || bindMember(name, "mElite", node, mElite) ||
           bindMember(name, "mPad", node, mPad);
}
