#include "game/heroes/HeroUpStarLayer.h"

#include "engine/nodes/CCLabelTTF.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroManager.h"
#include "game/data/tagHero.h"
#include "game/heroes/heroPanelText.h"
#include "game/ui/CoverButton.h"
#include "game/ui/bindMember.h"

using heroPanelText::setNumber;

bool HeroUpStarLayer::onAssignCCBMemberVariable(CCObject* target, CCString* name, CCNode* node) {
    if (target != this) return false;
    return bindMember(name, "mStarNum", node, mStarNum) ||
           bindMember(name, "mStarNumNext", node, mStarNumNext) ||
           bindMember(name, "mAtkNum", node, mAtkNum) ||
           bindMember(name, "mAtkNumNext", node, mAtkNumNext) ||
           bindMember(name, "mHPNum", node, mHPNum) ||
           bindMember(name, "mHPNumNext", node, mHPNumNext) ||
           HeroUpLayer::onAssignCCBMemberVariable(target, name, node);
}

bool HeroUpStarLayer::hasAllMembers() const {
    return HeroUpLayer::hasAllMembers() && mStarNum && mStarNumNext && mAtkNum && mAtkNumNext &&
           mHPNum && mHPNumNext;
}

void HeroUpStarLayer::refresh() {
    const tagHero* hero = refreshBase();
    if (hero == nullptr) return;
    const int32_t type = hero->type;
    const int32_t stars = hero->starLevel;
    const int32_t quality = hero->quality;
    const bool elite = hero->elite != 0;
    setNumber(mStarNum, stars);
    setNumber(mStarNumNext, stars + 1);
    setNumber(mAtkNum, heroDamagePerSecond(type, quality, stars, elite));
    setNumber(mAtkNumNext, heroDamagePerSecond(type, quality, stars + 1, elite));
    setNumber(mHPNum, heroMaxHp(type, quality, stars, elite));
    setNumber(mHPNumNext, heroMaxHp(type, quality, stars + 1, elite));
    const bool itemShort = showStepItem(HeroData::instance()->upStarItem(type, stars));
    showCost(HeroData::instance()->upStarCost(type, stars));
    HeroManager* heroes = HeroManager::instance();
    mCostBtn->setGray(heroes->atQualityLevelCap(type) || itemShort ||
                      !heroes->lobbyAllowsLevelUp(type));
}
