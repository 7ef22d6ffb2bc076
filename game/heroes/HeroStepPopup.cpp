/*
 * Common behaviour of the popups that raise a hero by one step. A derived popup first hands over
 * its differently named nodes through stepNodesBound, then fills itself with showHero and the
 * other show methods; showHero also remembers the hero that takeStep later acts on.
 */
#include "game/heroes/HeroStepPopup.h"

#include <string>

#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroManager.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/heroStepLine.h"
#include "game/ui/SoulTip.h"
#include "game/ui/UIHelpers.h"

namespace {

// The picture of the hero a step popup shows.
constexpr int kStepPopupPicture = 2;

}  // namespace

// Must run before showHero, which uses both nodes without a null check, and before showDamage or
// showHp, whose bars are built here.
void HeroStepPopup::stepNodesBound(CCLabelBMFont* stars, CCSprite* qualityPad) {
    m_stars = stars;
    m_qualityPad = qualityPad;
    m_damage.build(mDmgRoot);
    m_hp.build(mHPRoot);
    setVisible(false);
}

HeroStepPopup::Hero HeroStepPopup::showHero(int32_t type, const char* notHeld) {
    const tagHero* hero = HeroManager::instance()->findHero(type);
    const HeroInfo* info = HeroData::instance()->find(type);
    if (hero == nullptr || info == nullptr) CC_TRAP(notHeld);
    m_heroId = type;
    UIHelpers::showFrame(mIcon, info->pic_name + std::to_string(kStepPopupPicture) + ".png");
    m_stars->setString(std::to_string(hero->starLevel).c_str());
    UIHelpers::showFrame(m_qualityPad, UIHelpers::itemFramePath2(hero->quality));
    mElite->setVisible(hero->elite != 0);
    // The result holds references to the manager's and the table's records, not copies, so it
    // should be used at once and not kept.
    return {*hero, *info};
}

void HeroStepPopup::showDamage(int32_t now, int32_t next, int32_t best) {
    m_damage.show(now, next, best);
    mDmg->setString(HeroCompareBars::gainText(now, next).c_str());
}

void HeroStepPopup::showHp(int32_t now, int32_t next, int32_t best) {
    m_hp.show(now, next, best);
    mHP->setString(HeroCompareBars::gainText(now, next).c_str());
}

// Visibility is set both ways, so filling the popup again with a step that needs an item brings
// the tile and count back.
void HeroStepPopup::showItemLine(const std::optional<HeroItemCount>& need) {
    const auto item = heroStepLine::itemOf(need);
    mSoulTip->setVisible(item.has_value());
    mItemNum->setVisible(item.has_value());
    if (item) heroStepLine::showItem(mItemNum, mSoulTip, *item, heroStepLine::kBlack);
}

void HeroStepPopup::showCost(int32_t cost) {
    mCost->setString(std::to_string(cost).c_str());
    mCost->setColor(heroStepLine::costColour(cost));
}

void HeroStepPopup::takeStep(int32_t (HeroManager::*step)(int32_t type)) {
    if (m_heroId == -1) return;
    // Only a result of 1 closes the popup; after any other result it stays open with the same
    // hero.
    if ((HeroManager::instance()->*step)(m_heroId) == 1) close();
}

void HeroStepPopup::mOnClickedHome(CCObject*, CCControlEvent) {
    HeroUpStarMainLayer::goHomeFrom(this);
}

void HeroStepPopup::mOnClickedClose(CCObject*, CCControlEvent) {
    close();
}
