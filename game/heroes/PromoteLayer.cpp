#include "game/heroes/PromoteLayer.h"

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
#include "game/data/fillPlaceholder.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/heroStepLine.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SoulTip.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/bindMember.h"

namespace {

constexpr int32_t kPromoteLayerBestQuality = 4;
constexpr int32_t kPromoteLayerBestStars = 10;
constexpr int kPromoteLayerPanelPicture = 2;

}  // namespace

void PromoteLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!(mTitle && mDmg && mDmgRoot && mHP && mHPRoot && mSoulTip && mItemNum && mCostBtn &&
          mCost && mQtPad && mQt && mIcon && mElite))
        CC_TRAP("the promotion popup's layout lacks a node");
    m_damage.build(mDmgRoot);
    m_hp.build(mHPRoot);
    setVisible(false);
}

void PromoteLayer::setHero(int32_t type) {
    HeroManager* heroes = HeroManager::instance();
    const tagHero* hero = heroes->findHero(type);
    const HeroInfo* info = HeroData::instance()->find(type);
    if (hero == nullptr || info == nullptr) CC_TRAP("a promotion popup for a hero not held");
    m_heroId = type;
    const int32_t quality = hero->quality;
    const int32_t stars = hero->starLevel;
    const bool elite = hero->elite != 0;
    mTitle->setString(
        fillPlaceholder(StringTable::shared().get("promote_title"), 's', info->name).c_str());
    UIHelpers::showFrame(mIcon,
                         info->pic_name + std::to_string(kPromoteLayerPanelPicture) + ".png");
    showStars(stars);
    showQuality(quality);
    mElite->setVisible(elite);
    const HeroData* data = HeroData::instance();
    const auto item = heroStepLine::itemOf(data->eliteUpItem(type, quality));
    mSoulTip->setVisible(item.has_value());
    mItemNum->setVisible(item.has_value());
    if (item) heroStepLine::showItem(mItemNum, mSoulTip, *item, heroStepLine::kBlack);
    mCostBtn->setGray(!heroes->checkEliteItems(type, false));
    const int32_t cost = data->eliteUpCost(type, quality);
    mCost->setString(std::to_string(cost).c_str());
    mCost->setColor(heroStepLine::costColour(cost));
    showDamage(heroDamagePerSecond(type, quality, stars, elite),
               heroDamagePerSecond(type, quality, stars, true),
               heroDamagePerSecond(type, kPromoteLayerBestQuality, kPromoteLayerBestStars, true));
    showHp(heroMaxHp(type, quality, stars, elite), heroMaxHp(type, quality, stars, true),
           heroMaxHp(type, kPromoteLayerBestQuality, kPromoteLayerBestStars, true));
    show(kDefaultDim);
}

void PromoteLayer::showStars(int32_t stars) {
    mQt->setString(std::to_string(stars).c_str());
}

void PromoteLayer::showQuality(int32_t quality) {
    UIHelpers::showFrame(mQtPad, UIHelpers::itemFramePath2(quality));
}

void PromoteLayer::showDamage(int32_t now, int32_t after, int32_t best) {
    m_damage.show(now, after, best);
    mDmg->setString(HeroCompareBars::gainText(now, after).c_str());
}

void PromoteLayer::showHp(int32_t now, int32_t after, int32_t best) {
    m_hp.show(now, after, best);
    mHP->setString(HeroCompareBars::gainText(now, after).c_str());
}

void PromoteLayer::mOnClickedHome(CCObject*, CCControlEvent) {
    HeroUpStarMainLayer::goHomeFrom(this);
}

void PromoteLayer::mOnClickedClose(CCObject*, CCControlEvent) {
    close();
}

void PromoteLayer::onPromote(CCObject*, CCControlEvent) {
    if (m_heroId == -1) return;
    if (HeroManager::instance()->promote(m_heroId) == 1) close();
}

SEL_CCControlHandler PromoteLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                 const char* name) {
    if (target != this) return nullptr;
    if (std::strcmp(name, "mOnClickedHome") == 0)
        return cccontrol_selector(PromoteLayer::mOnClickedHome);
    if (std::strcmp(name, "mOnClickedClose") == 0)
        return cccontrol_selector(PromoteLayer::mOnClickedClose);
    if (std::strcmp(name, "onPromote") == 0) return cccontrol_selector(PromoteLayer::onPromote);
    return nullptr;
}

bool PromoteLayer::onAssignCCBMemberVariable(CCObject* target, CCString* name, CCNode* node) {
    if (target != this) return false;
    return bindMember(name, "mTitle", node, mTitle) || bindMember(name, "mDmg", node, mDmg) ||
           bindMember(name, "mDmgRoot", node, mDmgRoot) || bindMember(name, "mHP", node, mHP) ||
           bindMember(name, "mHPRoot", node, mHPRoot) ||
           bindMember(name, "mSoulTip", node, mSoulTip) ||
           bindMember(name, "mItemNum", node, mItemNum) ||
           bindMember(name, "mCostBtn", node, mCostBtn) || bindMember(name, "mCost", node, mCost) ||
           bindMember(name, "mQtPad", node, mQtPad) || bindMember(name, "mQt", node, mQt) ||
           bindMember(name, "mIcon", node, mIcon) || bindMember(name, "mElite", node, mElite);
}
