#include "game/heroes/HeroUpgradeStarLayer.h"

#include <cstring>
#include <string>

#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/StringTable.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/heroStepLine.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SoulTip.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/bindMember.h"

namespace {

// The best a hero can reach, against which its figures are drawn.
constexpr int32_t kHeroUpgradeStarLayerBestQuality = 4;
constexpr int32_t kHeroUpgradeStarLayerBestStars = 10;
constexpr int kHeroUpgradeStarLayerPanelPicture = 2;

}  // namespace

void HeroUpgradeStarLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!(mTitle && mDmg && mDmgRoot && mHP && mHPRoot && mSoulTip && mItemNum && mItemPad &&
          mCostBtn && mCost && mQuanlityPad && mLevel && mIcon && mCloseBtn && mElite))
        CC_TRAP("the star step popup's layout lacks a node");
    m_damage.build(mDmgRoot);
    m_hp.build(mHPRoot);
    setVisible(false);
}

void HeroUpgradeStarLayer::setHero(int32_t type) {
    const tagHero* hero = HeroManager::instance()->findHero(type);
    const HeroInfo* info = HeroData::instance()->find(type);
    if (hero == nullptr || info == nullptr) CC_TRAP("a star step popup for a hero not held");
    m_heroId = type;
    const int32_t quality = hero->quality;
    const int32_t stars = hero->starLevel;
    const bool elite = hero->elite != 0;
    UIHelpers::showFrame(
        mIcon, info->pic_name + std::to_string(kHeroUpgradeStarLayerPanelPicture) + ".png");
    showLevel(stars);
    showQuality(quality);
    mElite->setVisible(elite);
    const int32_t damage = heroDamagePerSecond(type, quality, stars, elite);
    const int32_t hp = heroMaxHp(type, quality, stars, elite);
    if (stars >= kHeroUpgradeStarLayerBestStars) {
        showDamage(damage, damage, damage);
        showHp(hp, hp, hp);
        mTitle->setString(info->name.c_str());
    } else {
        showDamage(damage, heroDamagePerSecond(type, quality, stars + 1, elite),
                   heroDamagePerSecond(type, kHeroUpgradeStarLayerBestQuality,
                                       kHeroUpgradeStarLayerBestStars, true));
        showHp(hp, heroMaxHp(type, quality, stars + 1, elite),
               heroMaxHp(type, kHeroUpgradeStarLayerBestQuality, kHeroUpgradeStarLayerBestStars,
                         true));
        StringTable& texts = StringTable::shared();
        const std::string title = info->name + texts.get("level_star_1") +
                                  std::to_string(stars + 1) + texts.get("level_star_2");
        mTitle->setString(title.c_str());
    }
    showCostAndItem();
    show(kDefaultDim);
}

void HeroUpgradeStarLayer::showLevel(int32_t stars) {
    mLevel->setString(std::to_string(stars).c_str());
}

void HeroUpgradeStarLayer::showQuality(int32_t quality) {
    UIHelpers::showFrame(mQuanlityPad, UIHelpers::itemFramePath2(quality));
}

void HeroUpgradeStarLayer::showDamage(int32_t now, int32_t next, int32_t best) {
    m_damage.show(now, next, best);
    mDmg->setString(HeroCompareBars::gainText(now, next).c_str());
}

void HeroUpgradeStarLayer::showHp(int32_t now, int32_t next, int32_t best) {
    m_hp.show(now, next, best);
    mHP->setString(HeroCompareBars::gainText(now, next).c_str());
}

void HeroUpgradeStarLayer::showCostAndItem() {
    const tagHero* hero = HeroManager::instance()->findHero(m_heroId);
    if (hero == nullptr) return;
    const HeroData* data = HeroData::instance();
    mItemPad->setVisible(false);
    bool enough = true;
    if (const auto item = heroStepLine::itemOf(data->upStarItem(m_heroId, hero->starLevel))) {
        enough = heroStepLine::showItem(mItemNum, mSoulTip, *item, heroStepLine::kBlack);
        mItemPad->setVisible(true);
    }
    mCost->setString(std::to_string(data->upStarCost(m_heroId, hero->starLevel)).c_str());
    HeroManager* heroes = HeroManager::instance();
    mCostBtn->setGray(heroes->atQualityLevelCap(m_heroId) ||
                      !(heroes->lobbyAllowsLevelUp(m_heroId) && enough));
}

void HeroUpgradeStarLayer::mOnClickedHome(CCObject*, CCControlEvent) {
    HeroUpStarMainLayer::goHomeFrom(this);
}

void HeroUpgradeStarLayer::mOnClickedClose(CCObject*, CCControlEvent) {
    close();
}

void HeroUpgradeStarLayer::mOnClickedcalefactiveBtn(CCObject*, CCControlEvent) {
    if (m_heroId == -1) return;
    if (HeroManager::instance()->upgradeStar(m_heroId) == 1) close();
}

SEL_CCControlHandler HeroUpgradeStarLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                         const char* name) {
    if (target != this) return nullptr;
    if (std::strcmp(name, "mOnClickedHome") == 0)
        return cccontrol_selector(HeroUpgradeStarLayer::mOnClickedHome);
    if (std::strcmp(name, "mOnClickedClose") == 0)
        return cccontrol_selector(HeroUpgradeStarLayer::mOnClickedClose);
    if (std::strcmp(name, "mOnClickedcalefactiveBtn") == 0)
        return cccontrol_selector(HeroUpgradeStarLayer::mOnClickedcalefactiveBtn);
    return nullptr;
}

bool HeroUpgradeStarLayer::onAssignCCBMemberVariable(CCObject* target, CCString* name,
                                                     CCNode* node) {
    if (target != this) return false;
    return bindMember(name, "mTitle", node, mTitle) || bindMember(name, "mDmg", node, mDmg) ||
           bindMember(name, "mDmgRoot", node, mDmgRoot) || bindMember(name, "mHP", node, mHP) ||
           bindMember(name, "mHPRoot", node, mHPRoot) ||
           bindMember(name, "mSoulTip", node, mSoulTip) ||
           bindMember(name, "mItemNum", node, mItemNum) ||
           bindMember(name, "mItemPad", node, mItemPad) ||
           bindMember(name, "mCostBtn", node, mCostBtn) || bindMember(name, "mCost", node, mCost) ||
           bindMember(name, "mQuanlityPad", node, mQuanlityPad) ||
           bindMember(name, "mLevel", node, mLevel) || bindMember(name, "mIcon", node, mIcon) ||
           bindMember(name, "mCloseBtn", node, mCloseBtn) ||
           bindMember(name, "mElite", node, mElite);
}
