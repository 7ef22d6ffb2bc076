/*
 * Fills the popup of a hero's star step with three values each for damage and hit points: now,
 * after the step and at best. setHero finds the hero through the step popup's base, writes the
 * numbers and the title, then the price, and shows the popup last. The step button hands the base
 * the hero manager's method for this step.
 */
#include "game/heroes/HeroUpgradeStarLayer.h"

#include <string>

#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroManager.h"
#include "game/data/StringTable.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/heroStepLine.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SoulTip.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/bindMember.h"

HeroUpgradeStarLayer* HeroUpgradeStarLayer::create() {
    return UIFactory::createInitialised<HeroUpgradeStarLayer>();
}

const LayoutButton<HeroUpgradeStarLayer> HeroUpgradeStarLayer::kButtons[] = {
    {"mOnClickedHome", &HeroUpgradeStarLayer::mOnClickedHome},
    {"mOnClickedClose", &HeroUpgradeStarLayer::mOnClickedClose},
    {"mOnClickedcalefactiveBtn", &HeroUpgradeStarLayer::mOnClickedcalefactiveBtn},
};

void HeroUpgradeStarLayer::setHero(int32_t type) {
    const Hero hero = showHero(type, "a star step popup for a hero not held");
    const int32_t quality = hero.held.quality;
    const int32_t stars = hero.held.starLevel;
    const bool elite = hero.held.elite != 0;
    const int32_t damage = heroDamagePerSecond(type, quality, stars, elite);
    const int32_t hp = heroMaxHp(type, quality, stars, elite);
    // At the top star count no next value exists, so the present one stands in all three places
    // and the title is the bare name.
    if (stars >= kBestStars) {
        showDamage(damage, damage, damage);
        showHp(hp, hp, hp);
        mTitle->setString(hero.info.name.c_str());
    } else {
        // The best value takes top quality, top stars and elite together, whereas the next one
        // changes only the stars.
        showDamage(damage, heroDamagePerSecond(type, quality, stars + 1, elite),
                   heroDamagePerSecond(type, kBestQuality, kBestStars, true));
        showHp(hp, heroMaxHp(type, quality, stars + 1, elite),
               heroMaxHp(type, kBestQuality, kBestStars, true));
        StringTable& texts = StringTable::shared();
        // With 3 stars the title is the name, the text "level_star_1", the number 4 and the text
        // "level_star_2".
        const std::string title = hero.info.name + texts.get("level_star_1") +
                                  std::to_string(stars + 1) + texts.get("level_star_2");
        mTitle->setString(title.c_str());
    }
    showCostAndItem();
    show(kDefaultDim);
}

// Looks the hero up again by the kept id, so the price follows the stars the manager holds at the
// time of the call.
void HeroUpgradeStarLayer::showCostAndItem() {
    const int32_t type = heroId();
    const tagHero* hero = HeroManager::instance()->findHero(type);
    if (hero == nullptr) return;
    const HeroData* data = HeroData::instance();
    // Hidden first and shown again only when the step has an item, so an earlier item line does
    // not linger. Without an item, enough stays true and the button is not held back for it.
    mItemPad->setVisible(false);
    bool enough = true;
    if (const auto item = heroStepLine::itemOf(data->upStarItem(type, hero->starLevel))) {
        enough = heroStepLine::showItem(mItemNum, mSoulTip, *item, heroStepLine::kBlack);
        mItemPad->setVisible(true);
    }
    // The star step's meat keeps the layout's colour.
    mCost->setString(std::to_string(data->upStarCost(type, hero->starLevel)).c_str());
    HeroManager* heroes = HeroManager::instance();
    // The cap alone makes the button grey. Below it, both the lobby's leave and enough of the item
    // are needed.
    mCostBtn->setGray(heroes->atQualityLevelCap(type) ||
                      !(heroes->lobbyAllowsLevelUp(type) && enough));
}

void HeroUpgradeStarLayer::mOnClickedcalefactiveBtn(CCObject*, CCControlEvent) {
    // The method is passed as a pointer; the base makes the call and handles its outcome.
    takeStep(&HeroManager::upgradeStar);
}
