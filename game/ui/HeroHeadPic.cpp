#include "game/ui/HeroHeadPic.h"

#include <string>

#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/bindMember.h"

HeroHeadPic* HeroHeadPic::create() {
    return UIFactory::createInitialised<HeroHeadPic>();
}

void HeroHeadPic::onNodeLoaded() {
    if (mSel) mSel->setVisible(false);
}

void HeroHeadPic::setHero(int32_t type) {
    const tagHero* hero = HeroManager::instance()->findHero(type);
    const HeroInfo* info = HeroData::instance()->find(type);
    if (hero == nullptr || info == nullptr)
        CC_TRAP("a hero head of a hero not held or without a row");
    if (!mIcon || !mStar || !mQtBG || !mElite) CC_TRAP("a hero head's layout lacks a member");
    m_type = type;
    UIHelpers::showFrame(mIcon, info->pic_name + "1.png");
    mStar->setString(std::to_string(hero->starLevel).c_str());
    UIHelpers::showFrame(mQtBG, UIHelpers::itemFramePath(hero->quality));
    mElite->setVisible(hero->elite != 0);
}

void HeroHeadPic::setSelected(bool selected) {
    if (mSel) mSel->setVisible(selected);
}

bool HeroHeadPic::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                            CCNode* node) {
    if (target != this) return false;
    CCString* name = memberVariableName;
    // Other names are accepted and left alone.
    static_cast<void>(
        bindMember(name, "mIcon", node, mIcon) || bindMember(name, "mQtBG", node, mQtBG) ||
        bindMember(name, "mElite", node, mElite) || bindMember(name, "mStar", node, mStar) ||
        bindMember(name, "mSel", node, mSel) || bindMember(name, "mButton", node, mButton));
    return true;
}
