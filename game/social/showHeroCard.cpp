/*
 * Fills a row's hero nodes from the hero table and the player's data. The table is consulted
 * before a node is touched, so a failed lookup leaves the card whole.
 */
#include "game/social/showHeroCard.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroData.h"
#include "game/ui/UIHelpers.h"

namespace {

// The quality background takes the frame image and keeps the size the layout gave it.
void showQualityBack(CCScale9Sprite* back, const std::string& frameName) {
    if (back && !UIHelpers::showFrame(back, frameName))
        CCLog("showHeroCard: no frame %s; the quality background stays", frameName.c_str());
}

}  // namespace

// Replaces the whole hero, not just its type: type 0 with five stars is drawn as hero 1 with one
// star.
ShownHero cardHero(const ShownHero& hero) {
    if (hero.heroType >= 1) return hero;
    ShownHero fallback;
    fallback.heroType = 1;
    fallback.quality = 1;
    fallback.stars = 1;
    fallback.elite = 0;
    return fallback;
}

bool showHeroCard(const HeroCard& card, const ShownHero& shown) {
    const ShownHero hero = cardHero(shown);
    const HeroInfo* row = HeroData::instance()->find(hero.heroType);
    if (!row) return false;
    // The icon's frame name is the table's picture name with "1.png" appended: "abc_" gives
    // "abc_1.png".
    if (card.icon) UIHelpers::showFrame(card.icon, row->pic_name + "1.png");
    // Only the two quality frames depend on this range; stars and elite mark are filled either
    // way.
    if (hero.quality >= 1 && hero.quality <= 4) {
        showQualityBack(card.qualityBack, UIHelpers::qualityFramePath(hero.quality));
        if (card.pad) UIHelpers::showFrame(card.pad, UIHelpers::itemFramePath(hero.quality));
    } else {
        CCLog("showHeroCard: quality %d is no quality; the card keeps its frames", hero.quality);
    }
    if (card.stars) card.stars->setString(std::to_string(hero.stars).c_str());
    if (card.elite) card.elite->setVisible(hero.elite != 0);
    return true;
}
