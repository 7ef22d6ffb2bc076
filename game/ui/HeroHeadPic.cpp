/*
 * Draws the head of a hero the player holds, joining two sources: HeroManager for the stars,
 * quality and elite flag, HeroData for the picture name. The layout's members are bound as
 * optional, so setHero checks those it writes, while the selection methods simply skip a missing
 * mark.
 */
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
#include "game/ui/figureText.h"

HeroHeadPic* HeroHeadPic::create() {
    return UIFactory::createInitialised<HeroHeadPic>();
}

void HeroHeadPic::hideSelection() {
    if (mSel) mSel->setVisible(false);
}

void HeroHeadPic::setHero(int32_t type) {
    const tagHero* hero = HeroManager::instance()->findHero(type);
    const HeroInfo* info = HeroData::instance()->find(type);
    // Both lookups and the members are checked before anything is written, so m_type does not
    // change for a hero that cannot be drawn.
    if (hero == nullptr || info == nullptr)
        CC_TRAP("a hero head of a hero not held or without a row");
    if (!mIcon || !mStar || !mQtBG || !mElite) CC_TRAP("a hero head's layout lacks a member");
    m_type = type;
    // The head picture is the row's name with "1.png" added: "abc" gives "abc1.png".
    UIHelpers::showFrame(mIcon, info->pic_name + "1.png");
    mStar->setString(figureText(hero->starLevel, kMostShownLevel).c_str());
    UIHelpers::showFrame(mQtBG, UIHelpers::itemFramePath(hero->quality));
    mElite->setVisible(hero->elite != 0);
}

void HeroHeadPic::setSelected(bool selected) {
    if (mSel) mSel->setVisible(selected);
}

template <class F>
void HeroHeadPic::forEachMember(HeroHeadPic& o, F&& f) {
    f("mIcon", o.mIcon, LayoutMember::kOptional);
    f("mQtBG", o.mQtBG, LayoutMember::kOptional);
    f("mElite", o.mElite, LayoutMember::kOptional);
    f("mStar", o.mStar, LayoutMember::kOptional);
    f("mSel", o.mSel, LayoutMember::kOptional);
    f("mButton", o.mButton, LayoutMember::kOptional);
}
