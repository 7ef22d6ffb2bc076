#include "game/heroes/HeroInfoLayer.h"

#include <cstring>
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
#include "game/ui/UIHelpers.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/bindMember.h"
#include "game/ui/percentOf.h"

namespace {

// The best a hero can reach, against which its figures are drawn.
constexpr int32_t kHeroInfoLayerBestQuality = 4;
constexpr int32_t kHeroInfoLayerBestStars = 10;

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

HeroInfoLayer::~HeroInfoLayer() {
    if (m_companion) m_companion->release();
}

SEL_CCControlHandler HeroInfoLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                  const char* selectorName) {
    if (target != this) return nullptr;
    if (std::strcmp(selectorName, "mOnClickedClose") == 0)
        return static_cast<SEL_CCControlHandler>(&HeroInfoLayer::onClickedClose);
    if (std::strcmp(selectorName, "mOnClickedHome") == 0)
        return static_cast<SEL_CCControlHandler>(&HeroInfoLayer::onClickedHome);
    return nullptr;
}

bool HeroInfoLayer::onAssignCCBMemberVariable(CCObject* target, CCString* name, CCNode* node) {
    if (target != this) return false;
    return bindMember(name, "mTitle", node, mTitle) || bindMember(name, "mLevel", node, mLevel) ||
           bindMember(name, "mQuanlityPad", node, mQuanlityPad) ||
           bindMember(name, "mIcon", node, mIcon) || bindMember(name, "mDmg", node, mDmg) ||
           bindMember(name, "mDmgRoot", node, mDmgRoot) || bindMember(name, "mHP", node, mHP) ||
           bindMember(name, "mHPRoot", node, mHPRoot) ||
           bindMember(name, "mSkillIcon", node, mSkillIcon) ||
           bindMember(name, "mSkillName", node, mSkillName) ||
           bindMember(name, "mSkillCommon", node, mSkillCommon) ||
           bindMember(name, "mSkillDesc", node, mSkillDesc) ||
           bindMember(name, "mBuffIcon", node, mBuffIcon) ||
           bindMember(name, "mBuffName", node, mBuffName) ||
           bindMember(name, "mBuffDesc", node, mBuffDesc) ||
           bindMember(name, "mBack", node, mBack) || bindMember(name, "mClose", node, mClose) ||
           bindMember(name, "mElite", node, mElite);
}

void HeroInfoLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!(mTitle && mLevel && mQuanlityPad && mIcon && mDmg && mDmgRoot && mHP && mHPRoot &&
          mSkillIcon && mSkillName && mSkillCommon && mSkillDesc && mBuffIcon && mBuffName &&
          mBuffDesc && mBack && mClose && mElite))
        CC_TRAP("the hero information popup's layout lacks a node");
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
    if (companion) companion->retain();
    if (m_companion) m_companion->release();
    m_companion = companion;
    if (companion) companion->setVisible(false);
    mBack->setVisible(companion != nullptr);
    const tagHero* hero = HeroManager::instance()->findHero(heroId);
    const HeroInfo* row = HeroData::instance()->find(heroId);
    if (hero == nullptr || row == nullptr) return;
    const bool elite = hero->elite != 0;
    UIHelpers::showFrame(mIcon, row->pic_name + "2.png");
    setLevel(hero->starLevel);
    mTitle->setString(row->name.c_str());
    setQuality(hero->quality);
    setSkill(heroId, hero->quality);
    mElite->setVisible(elite);
    const BuffInfo* buff = heroPanelText::heroBuff(*hero);
    for (CCNode* node : {static_cast<CCNode*>(mBuffIcon), static_cast<CCNode*>(mBuffName),
                         static_cast<CCNode*>(mBuffDesc)})
        node->setVisible(buff != nullptr);
    if (buff) {
        UIHelpers::showFrame(mBuffIcon, buff->icon);
        mBuffName->setString(heroPanelText::withLevel(buff->name, buff->level).c_str());
        mBuffDesc->setString(buff->common_desc.c_str());
    }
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
