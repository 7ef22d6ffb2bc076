/*
 * Fills the promotion popup for one hero and passes its button on to HeroManager. setHero reads
 * the held hero once through showHero, then derives the title, item, cost and both stat lines from
 * that copy before showing the popup. The press goes through takeStep of the base class.
 */
#include "game/heroes/PromoteLayer.h"

#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroManager.h"
#include "game/data/StringTable.h"
#include "game/data/fillPlaceholder.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/heroStepLine.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SoulTip.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/bindMember.h"

PromoteLayer* PromoteLayer::create() {
    return UIFactory::createInitialised<PromoteLayer>();
}

const LayoutButton<PromoteLayer> PromoteLayer::kButtons[] = {
    {"mOnClickedHome", &PromoteLayer::mOnClickedHome},
    {"mOnClickedClose", &PromoteLayer::mOnClickedClose},
    {"onPromote", &PromoteLayer::onPromote},
};

void PromoteLayer::setHero(int32_t type) {
    const Hero hero = showHero(type, "a promotion popup for a hero not held");
    const int32_t quality = hero.held.quality;
    const int32_t stars = hero.held.starLevel;
    const bool elite = hero.held.elite != 0;
    mTitle->setString(
        fillPlaceholder(StringTable::shared().get("promote_title"), 's', hero.info.name).c_str());
    const HeroData* data = HeroData::instance();
    showItemLine(data->eliteUpItem(type, quality));
    // Grey follows the item check alone; the cost shown below has no part in it.
    mCostBtn->setGray(!HeroManager::instance()->checkEliteItems(type, false));
    showCost(data->eliteUpCost(type, quality));
    // Three figures: as the hero is, the same quality and stars with elite set, and the best
    // quality and stars with elite set. A hero of quality 2 with 3 stars that is not elite gives
    // (2, 3, false), then (2, 3, true). For a hero already elite the first two are equal.
    showDamage(heroDamagePerSecond(type, quality, stars, elite),
               heroDamagePerSecond(type, quality, stars, true),
               heroDamagePerSecond(type, kBestQuality, kBestStars, true));
    showHp(heroMaxHp(type, quality, stars, elite), heroMaxHp(type, quality, stars, true),
           heroMaxHp(type, kBestQuality, kBestStars, true));
    show(kDefaultDim);
}

void PromoteLayer::onPromote(CCObject*, CCControlEvent) {
    // The step is passed as a member pointer, so the base class makes the call.
    takeStep(&HeroManager::promote);
}
