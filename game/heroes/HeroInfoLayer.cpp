/*
 * Fills a popup with one hero's figures by joining the player's own record of the hero with the
 * hero's table row. The nodes must be bound first, and onLayoutBound then adds the two bars, so
 * setHero and the smaller setters have to wait until the layout is read. setHero drives the rest:
 * it takes over the companion, writes texts and pictures, works out damage and hit points against
 * their best values, and shows the popup last. Both figures go through one helper that writes a
 * label and moves a bar.
 */
#include "game/heroes/HeroInfoLayer.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/BuffData.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/heroes/heroPanelText.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/percentOf.h"

namespace {

// The best a hero can reach, against which its figures are drawn.
constexpr int32_t kHeroInfoLayerBestQuality = 4;
constexpr int32_t kHeroInfoLayerBestStars = 10;

// The holder owns the bar as its child, so the returned pointer is kept without a retain. A
// missing picture costs the bar alone: showFigure accepts null and still writes the number.
CCProgressTimer* heroInfoLayerAddBar(CCNode* holder) {
    CCProgressTimer* bar = UIHelpers::makeProgressBar(HeroInfoLayer::kBarFrame, 0);
    if (bar == nullptr) {
        CCLog("HeroInfoLayer: no bar from %s", HeroInfoLayer::kBarFrame);
        return nullptr;
    }
    addChildAligned(holder, bar, 1, 1, CCPoint());
    return bar;
}

void showFigure(CCLabelBMFont* label, CCProgressTimer* bar, int32_t value, int32_t best) {
    label->setString(std::to_string(value).c_str());
    if (bar) bar->setPercentage(percentOf(static_cast<float>(value), static_cast<float>(best)));
}

}  // namespace

HeroInfoLayer* HeroInfoLayer::create() {
    return UIFactory::createInitialised<HeroInfoLayer>();
}

HeroInfoLayer::~HeroInfoLayer() {
    // Balances the retain that setHero took on the last companion.
    if (m_companion) m_companion->release();
}

// The strings are the names by which the layout's nodes are matched to the members, so they must
// change together with the layout.
template <class F>
void HeroInfoLayer::forEachMember(HeroInfoLayer& o, F&& f) {
    f("mTitle", o.mTitle);
    f("mLevel", o.mLevel);
    f("mQuanlityPad", o.mQuanlityPad);
    f("mIcon", o.mIcon);
    f("mDmg", o.mDmg);
    f("mDmgRoot", o.mDmgRoot);
    f("mHP", o.mHP);
    f("mHPRoot", o.mHPRoot);
    f("mSkillIcon", o.mSkillIcon);
    f("mSkillName", o.mSkillName);
    f("mSkillCommon", o.mSkillCommon);
    f("mSkillDesc", o.mSkillDesc);
    f("mBuffIcon", o.mBuffIcon);
    f("mBuffName", o.mBuffName);
    f("mBuffDesc", o.mBuffDesc);
    f("mBack", o.mBack);
    f("mClose", o.mClose);
    f("mElite", o.mElite);
}

const LayoutButton<HeroInfoLayer> HeroInfoLayer::kButtons[] = {
    {"mOnClickedClose", &HeroInfoLayer::onClickedClose},
    {"mOnClickedHome", &HeroInfoLayer::onClickedHome},
};

void HeroInfoLayer::onLayoutBound() {
    m_damageBar = heroInfoLayerAddBar(mDmgRoot);
    m_hpBar = heroInfoLayerAddBar(mHPRoot);
}

void HeroInfoLayer::onClickedClose(CCObject*, CCControlEvent) {
    close();
}

void HeroInfoLayer::onClickedHome(CCObject*, CCControlEvent) {
    if (m_companion) m_companion->setVisible(true);
    close();
}

void HeroInfoLayer::setHero(int32_t heroId, CCNode* companion) {
    m_heroId = heroId;
    // The new companion is retained before the old one is released, so passing the same node twice
    // cannot free it. Null is allowed and leaves the popup without its back button.
    if (companion) companion->retain();
    if (m_companion) m_companion->release();
    m_companion = companion;
    if (companion) companion->setVisible(false);
    mBack->setVisible(companion != nullptr);
    const tagHero* hero = HeroManager::instance()->findHero(heroId);
    const HeroInfo* row = HeroData::instance()->find(heroId);
    if (hero == nullptr || row == nullptr) return;
    const bool elite = hero->elite != 0;
    // The frame name is completed here: a pic_name of "abc" asks for "abc2.png".
    UIHelpers::showFrame(mIcon, row->pic_name + "2.png");
    setLevel(hero->starLevel);
    mTitle->setString(row->name.c_str());
    setQuality(hero->quality);
    // The hero's id serves as the skill's id, and its quality as the skill's level.
    setSkill(heroId, hero->quality);
    mElite->setVisible(elite);
    const BuffInfo* buff = heroPanelText::heroBuff(*hero);
    // Visibility is set both ways, so that filling the popup again for a hero with a buff brings
    // back what a hero without one had hidden.
    for (CCNode* node : {static_cast<CCNode*>(mBuffIcon), static_cast<CCNode*>(mBuffName),
                         static_cast<CCNode*>(mBuffDesc)})
        node->setVisible(buff != nullptr);
    if (buff) {
        UIHelpers::showFrame(mBuffIcon, buff->icon);
        mBuffName->setString(heroPanelText::withLevel(buff->name, buff->level).c_str());
        mBuffDesc->setString(buff->common_desc.c_str());
    }
    // The second value is for the same hero at quality 4, 10 stars and elite, so a full bar means
    // this hero's own ceiling and not that of the strongest hero.
    setDamage(
        heroDamagePerSecond(heroId, hero->quality, hero->starLevel, elite),
        heroDamagePerSecond(heroId, kHeroInfoLayerBestQuality, kHeroInfoLayerBestStars, true));
    setHp(heroMaxHp(heroId, hero->quality, hero->starLevel, elite),
          heroMaxHp(heroId, kHeroInfoLayerBestQuality, kHeroInfoLayerBestStars, true));
    show(kDefaultDim);
}

void HeroInfoLayer::setLevel(int32_t stars) {
    mLevel->setString(std::to_string(stars).c_str());
}

void HeroInfoLayer::setQuality(int32_t quality) {
    UIHelpers::showFrame(mQuanlityPad, UIHelpers::itemFramePath2(quality));
}

void HeroInfoLayer::setDamage(int32_t value, int32_t best) {
    showFigure(mDmg, m_damageBar, value, best);
}

void HeroInfoLayer::setHp(int32_t value, int32_t best) {
    showFigure(mHP, m_hpBar, value, best);
}

void HeroInfoLayer::setSkill(int32_t skillId, int32_t level) {
    heroPanelText::describeSkill({mSkillName, mSkillIcon, mSkillCommon, mSkillDesc}, skillId,
                                 level);
}
