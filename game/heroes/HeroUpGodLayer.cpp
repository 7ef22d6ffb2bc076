#include "game/heroes/HeroUpGodLayer.h"

#include <string>

#include "engine/nodes/CCLabelTTF.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroManager.h"
#include "game/data/StringTable.h"
#include "game/data/fillPlaceholder.h"
#include "game/data/tagHero.h"
#include "game/heroes/heroPanelText.h"
#include "game/ui/CoverButton.h"
#include "game/ui/bindMember.h"

using heroPanelText::setNumber;

bool HeroUpGodLayer::onAssignCCBMemberVariable(CCObject* target, CCString* name, CCNode* node) {
    if (target != this) return false;
    return bindMember(name, "mAtkNum", node, mAtkNum) ||
           bindMember(name, "mAtkNumNext", node, mAtkNumNext) ||
           bindMember(name, "mHPNum", node, mHPNum) ||
           bindMember(name, "mHPNumNext", node, mHPNumNext) ||
           bindMember(name, "mFreqNum", node, mFreqNum) ||
           bindMember(name, "mFreqNumNext", node, mFreqNumNext) ||
           HeroUpLayer::onAssignCCBMemberVariable(target, name, node);
}

bool HeroUpGodLayer::hasAllMembers() const {
    return HeroUpLayer::hasAllMembers() && mAtkNum && mAtkNumNext && mHPNum && mHPNumNext &&
           mFreqNum && mFreqNumNext;
}

void HeroUpGodLayer::refresh() {
    const tagHero* hero = refreshBase();
    if (hero == nullptr) return;
    const int32_t type = hero->type;
    const int32_t stars = hero->starLevel;
    const int32_t quality = hero->quality;
    setNumber(mAtkNum, heroDamagePerSecond(type, quality, stars, false));
    setNumber(mAtkNumNext, heroDamagePerSecond(type, quality, stars, true));
    setNumber(mHPNum, heroMaxHp(type, quality, stars, false));
    setNumber(mHPNumNext, heroMaxHp(type, quality, stars, true));
    // The text comes from the string table: its one number is filled, never used as a format.
    const std::string frequency = StringTable::shared().get("skill_frequency");
    HeroData* table = HeroData::instance();
    for (bool elite : {false, true}) {
        const int32_t hits = table->skillFrequency(type, quality, stars, elite);
        (elite ? mFreqNumNext : mFreqNum)
            ->setString(fillPlaceholder(frequency, 'd', std::to_string(hits)).c_str());
    }
    showStepItem(table->eliteUpItem(type, quality));
    showCost(table->eliteUpCost(type, quality));
    mCostBtn->setGray(!HeroManager::instance()->checkEliteItems(type, false));
}
