/*
 * Fills the beyond-god popup with three views of one hero: as it is, one quality higher, and at
 * its best. setHero gathers the values from the held hero and HeroManager, hands them to the base
 * class's display methods and its own showSkill and showBuff, and shows the popup last, when all
 * is filled. The step itself goes through the base class's takeStep.
 */
#include "game/heroes/BeyondGodLayer.h"

#include <string>

#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/BuffData.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroManager.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/heroPanelText.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SoulTip.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

BeyondGodLayer* BeyondGodLayer::create() {
    return UIFactory::createInitialised<BeyondGodLayer>();
}

const LayoutButton<BeyondGodLayer> BeyondGodLayer::kButtons[] = {
    {"mOnClickedHome", &BeyondGodLayer::mOnClickedHome},
    {"mOnClickedClose", &BeyondGodLayer::mOnClickedClose},
    {"mOnClickedtraitBtn", &BeyondGodLayer::mOnClickedtraitBtn},
};

void BeyondGodLayer::onLayoutBound() {
    // The bars are built inside a layout node, so this has to wait until the layout is bound.
    m_skill.build(mSkillRoot);
    stepNodesBound(mQt, mQtPad);
}

void BeyondGodLayer::setHero(int32_t type) {
    const Hero hero = showHero(type, "a beyond-god popup for a hero not held");
    const int32_t quality = hero.held.quality;
    // The texts and figures below use quality + 1, so a hero already at kBestQuality has nothing
    // to compare with.
    if (quality < 1 || quality >= kBestQuality)
        CC_TRAP("a beyond-god popup for a hero without a step");
    const int32_t stars = hero.held.starLevel;
    const bool elite = hero.held.elite != 0;
    mTitle->setString((hero.info.name + heroPanelText::keyed("beyond_title_", quality)).c_str());
    if (!UIHelpers::showFrame(mSkillIcon, heroPanelText::skillIcon(type)))
        UIHelpers::clearFrame(mSkillIcon);
    // The quality serves as the skill level here.
    showSkill(quality, quality + 1, kBestQuality);
    showBuff(hero.held);
    mChange->setString(heroPanelText::keyed("buff_rand_", quality).c_str());
    HeroManager* heroes = HeroManager::instance();
    showItemLine(heroes->heroLevelCost(type, quality));
    mCostBtn->setGray(!heroes->checkBeyondGod(type, false));
    showCost(heroes->heroLevelValue(type, quality));
    // The middle value changes only the quality and keeps stars and elite, so the difference is
    // the step's own gain. The last takes full stars and elite whatever the hero has.
    showDamage(heroDamagePerSecond(type, quality, stars, elite),
               heroDamagePerSecond(type, quality + 1, stars, elite),
               heroDamagePerSecond(type, kBestQuality, kBestStars, true));
    showHp(heroMaxHp(type, quality, stars, elite), heroMaxHp(type, quality + 1, stars, elite),
           heroMaxHp(type, kBestQuality, kBestStars, true));
    show(kDefaultDim);
}

void BeyondGodLayer::showBuff(const tagHero& hero) {
    // Quality 1 hides both nodes whatever hero.skill holds.
    if (hero.quality == 1) {
        mArrow->setVisible(false);
        mBuffIcon->setVisible(false);
        return;
    }
    // Without a buff row both keep what the layout gives them.
    const BuffInfo* buff = hero.skill == -1 ? nullptr : BuffData::instance()->find(hero.skill);
    if (buff == nullptr) return;
    UIHelpers::showFrame(mBuffIcon, buff->icon);
    // Undoes the hiding above when the popup is filled again for another hero.
    mBuffIcon->setVisible(true);
    mArrow->setVisible(true);
}

void BeyondGodLayer::showSkill(int32_t now, int32_t next, int32_t best) {
    m_skill.show(now, next, best);
    // From level 2 to 3 this reads "2 + 1".
    const std::string text = std::to_string(now) + " + " + std::to_string(next - now);
    mSkillNum->setString(text.c_str());
}

void BeyondGodLayer::mOnClickedtraitBtn(CCObject*, CCControlEvent) {
    takeStep(&HeroManager::tryBeyondGod);
}
