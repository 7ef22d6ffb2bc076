/*
 * Answers ownership by an id lookup in HeroManager, where null means not owned.
 */
#include "game/data/hasHero.h"

#include "game/data/HeroManager.h"

bool hasHero(int32_t heroId) {
    return HeroManager::instance()->findHero(heroId) != nullptr;
}
