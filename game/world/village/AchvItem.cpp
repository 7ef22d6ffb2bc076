/*
 * Uses the factory's createUninitialised, so no init result is checked here.
 */
#include "game/world/village/AchvItem.h"

#include "game/ui/UIFactory.h"

AchvItem* AchvItem::create() {
    return UIFactory::createUninitialised<AchvItem>();
}
