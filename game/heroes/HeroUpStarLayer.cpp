/*
 * Compares a hero at its present stars with the same hero one star higher. The refresh takes the
 * hero from the base, fills both sides from the same formulas, then shows the price and settles
 * the button's grey state. Presses go to the handlers of the base through the button table.
 */
#include "game/heroes/HeroUpStarLayer.h"

#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroManager.h"
#include "game/data/tagHero.h"
#include "game/heroes/heroPanelText.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SoulTip.h"
#include "game/ui/UIFactory.h"

HeroUpStarLayer* HeroUpStarLayer::create() {
    return UIFactory::createInitialised<HeroUpStarLayer>();
}

using heroPanelText::setNumber;

template <class F>
void HeroUpStarLayer::forEachMember(HeroUpStarLayer& o, F&& f) {
    HeroUpLayer::forEachMember(o, f);
    f("mStarNum", o.mStarNum);
    f("mStarNumNext", o.mStarNumNext);
    f("mAtkNum", o.mAtkNum);
    f("mAtkNumNext", o.mAtkNumNext);
    f("mHPNum", o.mHPNum);
    f("mHPNumNext", o.mHPNumNext);
}

const LayoutButton<HeroUpStarLayer> HeroUpStarLayer::kButtons[] = {
    {"onClose", &HeroUpLayer::onClose},
    {"onFunc", &HeroUpLayer::onFunc},
};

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
    // Only the stars differ between the two sides; quality and elite stay as they are. A hero with
    // 2 stars is compared with itself at 3.
    setNumber(mAtkNumNext, heroDamagePerSecond(type, quality, stars + 1, elite));
    setNumber(mHPNum, heroMaxHp(type, quality, stars, elite));
    setNumber(mHPNumNext, heroMaxHp(type, quality, stars + 1, elite));
    // Called before the grey test and not inside it, because it also fills the item line: within
    // the condition, a hero at the cap would skip the call and leave the line stale.
    const bool itemShort = showStepItem(HeroData::instance()->upStarItem(type, stars));
    showCost(HeroData::instance()->upStarCost(type, stars));
    HeroManager* heroes = HeroManager::instance();
    mCostBtn->setGray(heroes->atQualityLevelCap(type) || itemShort ||
                      !heroes->lobbyAllowsLevelUp(type));
}
