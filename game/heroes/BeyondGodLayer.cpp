#include "game/heroes/BeyondGodLayer.h"

#include <cstring>
#include <string>

#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/BuffData.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/heroPanelText.h"
#include "game/heroes/heroStepLine.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SoulTip.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/bindMember.h"

namespace {

constexpr int32_t kBestQuality = 4;
constexpr int32_t kBestStars = 10;
constexpr int kPanelPicture = 2;

}  // namespace

void BeyondGodLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!(mTitle && mDmg && mDmgRoot && mHP && mHPRoot && mSkillNum && mSkillRoot && mSkillIcon &&
          mArrow && mBuffIcon && mChange && mSoulTip && mItemNum && mCostBtn && mCost && mQtPad &&
          mQt && mIcon && mElite))
        CC_TRAP("the beyond-god popup's layout lacks a node");
    m_skill.build(mSkillRoot);
    m_damage.build(mDmgRoot);
    m_hp.build(mHPRoot);
    setVisible(false);
}

void BeyondGodLayer::setHero(int32_t type) {
    HeroManager* heroes = HeroManager::instance();
    const tagHero* hero = heroes->findHero(type);
    const HeroInfo* info = HeroData::instance()->find(type);
    if (hero == nullptr || info == nullptr) CC_TRAP("a beyond-god popup for a hero not held");
    const int32_t quality = hero->quality;
    if (quality < 1 || quality >= kBestQuality)
        CC_TRAP("a beyond-god popup for a hero without a step");
    m_heroId = type;
    const int32_t stars = hero->starLevel;
    const bool elite = hero->elite != 0;
    mTitle->setString((info->name + heroPanelText::keyed("beyond_title_", quality)).c_str());
    UIHelpers::showFrame(mIcon, info->pic_name + std::to_string(kPanelPicture) + ".png");
    showStars(stars);
    showQuality(quality);
    mElite->setVisible(elite);
    UIHelpers::showFrame(mSkillIcon, heroPanelText::keyed("skill_", type, "_icon"));
    showSkill(quality, quality + 1, kBestQuality);
    showBuff(*hero);
    mChange->setString(heroPanelText::keyed("buff_rand_", quality).c_str());
    showItem(*hero);
    mCostBtn->setGray(!heroes->checkBeyondGod(type, false));
    const int32_t cost = heroes->heroLevelCost(type, quality);
    mCost->setString(std::to_string(cost).c_str());
    mCost->setColor(heroStepLine::costColour(cost));
    showDamage(heroDamagePerSecond(type, quality, stars, elite),
               heroDamagePerSecond(type, quality + 1, stars, elite),
               heroDamagePerSecond(type, kBestQuality, kBestStars, true));
    showHp(heroMaxHp(type, quality, stars, elite), heroMaxHp(type, quality + 1, stars, elite),
           heroMaxHp(type, kBestQuality, kBestStars, true));
    show(kDefaultDim);
}

void BeyondGodLayer::showBuff(const tagHero& hero) {
    if (hero.quality == 1) {
        mArrow->setVisible(false);
        mBuffIcon->setVisible(false);
        return;
    }
    // Without a buff row both keep what the layout gives them.
    const BuffInfo* buff = hero.skill == -1 ? nullptr : BuffData::instance()->find(hero.skill);
    if (buff == nullptr) return;
    UIHelpers::showFrame(mBuffIcon, buff->icon);
    mBuffIcon->setVisible(true);
    mArrow->setVisible(true);
}

void BeyondGodLayer::showItem(const tagHero& hero) {
    const auto item =
        heroStepLine::itemOf(HeroManager::instance()->heroLevelValue(hero.type, hero.quality));
    mSoulTip->setVisible(item.has_value());
    mItemNum->setVisible(item.has_value());
    if (item) heroStepLine::showItem(mItemNum, mSoulTip, *item, heroStepLine::kBlack);
}

void BeyondGodLayer::showStars(int32_t stars) {
    mQt->setString(std::to_string(stars).c_str());
}

void BeyondGodLayer::showQuality(int32_t quality) {
    UIHelpers::showFrame(mQtPad, UIHelpers::itemFramePath2(quality));
}

void BeyondGodLayer::showSkill(int32_t now, int32_t next, int32_t best) {
    m_skill.show(now, next, best);
    const std::string text = std::to_string(now) + " + " + std::to_string(next - now);
    mSkillNum->setString(text.c_str());
}

void BeyondGodLayer::showDamage(int32_t now, int32_t next, int32_t best) {
    m_damage.show(now, next, best);
    mDmg->setString(HeroCompareBars::gainText(now, next).c_str());
}

void BeyondGodLayer::showHp(int32_t now, int32_t next, int32_t best) {
    m_hp.show(now, next, best);
    mHP->setString(HeroCompareBars::gainText(now, next).c_str());
}

void BeyondGodLayer::mOnClickedHome(CCObject*, CCControlEvent) {
    HeroUpStarMainLayer::goHomeFrom(this);
}

void BeyondGodLayer::mOnClickedClose(CCObject*, CCControlEvent) {
    close();
}

void BeyondGodLayer::mOnClickedtraitBtn(CCObject*, CCControlEvent) {
    if (m_heroId == -1) return;
    if (HeroManager::instance()->tryBeyondGod(m_heroId) == 1) close();
}

SEL_CCControlHandler BeyondGodLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                   const char* name) {
    if (target != this) return nullptr;
    if (std::strcmp(name, "mOnClickedHome") == 0)
        return cccontrol_selector(BeyondGodLayer::mOnClickedHome);
    if (std::strcmp(name, "mOnClickedClose") == 0)
        return cccontrol_selector(BeyondGodLayer::mOnClickedClose);
    if (std::strcmp(name, "mOnClickedtraitBtn") == 0)
        return cccontrol_selector(BeyondGodLayer::mOnClickedtraitBtn);
    return nullptr;
}

bool BeyondGodLayer::onAssignCCBMemberVariable(CCObject* target, CCString* name, CCNode* node) {
    if (target != this) return false;
    return bindMember(name, "mTitle", node, mTitle) || bindMember(name, "mDmg", node, mDmg) ||
           bindMember(name, "mDmgRoot", node, mDmgRoot) || bindMember(name, "mHP", node, mHP) ||
           bindMember(name, "mHPRoot", node, mHPRoot) ||
           bindMember(name, "mSkillNum", node, mSkillNum) ||
           bindMember(name, "mSkillRoot", node, mSkillRoot) ||
           bindMember(name, "mSkillIcon", node, mSkillIcon) ||
           bindMember(name, "mArrow", node, mArrow) ||
           bindMember(name, "mBuffIcon", node, mBuffIcon) ||
           bindMember(name, "mChange", node, mChange) ||
           bindMember(name, "mSoulTip", node, mSoulTip) ||
           bindMember(name, "mItemNum", node, mItemNum) ||
           bindMember(name, "mCostBtn", node, mCostBtn) || bindMember(name, "mCost", node, mCost) ||
           bindMember(name, "mQtPad", node, mQtPad) || bindMember(name, "mQt", node, mQt) ||
           bindMember(name, "mIcon", node, mIcon) || bindMember(name, "mElite", node, mElite);
}
