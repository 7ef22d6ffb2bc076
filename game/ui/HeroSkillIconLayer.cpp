/*
 * Follows a hero type to the held hero, its skill to a buff row and that row's icon to the bound
 * sprite.
 */
#include "game/ui/HeroSkillIconLayer.h"

#include "engine/core/CCTrap.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/BuffData.h"
#include "game/data/HeroManager.h"
#include "game/ui/UIHelpers.h"

void HeroSkillIconLayer::setHero(int32_t type) {
    const tagHero* hero = HeroManager::instance()->findHero(type);
    if (hero == nullptr) return;
    const BuffInfo* buff = BuffData::instance()->find(hero->skill);
    if (buff == nullptr) return;
    // Tested this late because the binding is optional: the sprite matters only once there is an
    // icon.
    if (pic == nullptr) CC_TRAP("a skill icon layer's layout lacks its picture");
    UIHelpers::showFrame(pic, buff->icon);
}
