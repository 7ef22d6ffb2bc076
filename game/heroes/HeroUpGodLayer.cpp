/*
 * Compares a hero's present damage, hit points and skill frequency with those it would have as
 * elite, and shows the item and cost of that step. Quality and stars are the same on both sides,
 * so the differences come from the elite flag alone. The base layer supplies the hero, the common
 * nodes and the button handlers.
 */
#include "game/heroes/HeroUpGodLayer.h"

#include <string>

#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroManager.h"
#include "game/data/StringTable.h"
#include "game/data/fillPlaceholder.h"
#include "game/data/tagHero.h"
#include "game/heroes/heroPanelText.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SoulTip.h"
#include "game/ui/UIFactory.h"

HeroUpGodLayer* HeroUpGodLayer::create() {
    return UIFactory::createInitialised<HeroUpGodLayer>();
}

using heroPanelText::setNumber;

template <class F>
void HeroUpGodLayer::forEachMember(HeroUpGodLayer& o, F&& f) {
    // The base nodes are bound first through the same callback, passed as an lvalue because it is
    // still needed for the six labels below.
    HeroUpLayer::forEachMember(o, f);
    f("mAtkNum", o.mAtkNum);
    f("mAtkNumNext", o.mAtkNumNext);
    f("mHPNum", o.mHPNum);
    f("mHPNumNext", o.mHPNumNext);
    f("mFreqNum", o.mFreqNum);
    f("mFreqNumNext", o.mFreqNumNext);
}

const LayoutButton<HeroUpGodLayer> HeroUpGodLayer::kButtons[] = {
    {"onClose", &HeroUpLayer::onClose},
    {"onFunc", &HeroUpLayer::onFunc},
};

void HeroUpGodLayer::refresh() {
    // A null hero ends the refresh before any figure is written, so the labels keep their former
    // text.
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
    // The first pass, with elite false, fills the present label; the second fills the next one.
    for (bool elite : {false, true}) {
        const int32_t hits = table->skillFrequency(type, quality, stars, elite);
        (elite ? mFreqNumNext : mFreqNum)
            ->setString(fillPlaceholder(frequency, 'd', std::to_string(hits)).c_str());
    }
    showStepItem(table->eliteUpItem(type, quality));
    showCost(table->eliteUpCost(type, quality));
    // Worked out anew on every refresh, so the grey goes once the check passes.
    mCostBtn->setGray(!HeroManager::instance()->checkEliteItems(type, false));
}
