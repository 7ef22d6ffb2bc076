/*
 * Finds a skill reset row by way of the held hero's quality.
 */
#include "game/heroes/resetSkillRow.h"

#include "engine/core/CCCommon.h"
#include "game/data/HeroManager.h"
#include "game/data/HeroSkillResetData.h"

const HeroSkillResetRow* resetSkillRow(int32_t heroType) {
    const tagHero* hero = HeroManager::instance()->findHero(heroType);
    const HeroSkillResetRow* row =
        hero ? HeroSkillResetData::instance()->find(hero->quality) : nullptr;
    // Both misses, no hero and no row, end up here as null.
    if (row == nullptr) CCLog("resetSkillRow: no skill reset for hero %d", heroType);
    return row;
}
