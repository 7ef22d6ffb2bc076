#pragma once
#include <initializer_list>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "game/data/BuildingUpgradeManager.h"
#include "game/data/DefenceTimeManager.h"
#include "game/data/GroundItemManager.h"
#include "game/data/HeroManager.h"
#include "game/data/InstanceManager.h"
#include "game/data/ResourceMgr.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/TreasureManager.h"

// The client-state managers live for the process and schedule their updates and timed checks
// on the director they first meet: made by an earlier test of the process, they follow the
// director of the test that calls this (a second schedule on the same director changes
// nothing).
inline void followTestDirector(CCDirector* director) {
    const std::initializer_list<CCObject*> managers = {
        BuildingUpgradeManager::instance(), HeroManager::instance(), ResourceMgr::instance()};
    for (CCObject* manager : managers)
        director->getScheduler()->scheduleUpdateForTarget(manager, 0, false);
    SoldierUpManager::instance()->scheduleOnDirector();
    GroundItemManager::instance()->scheduleOnDirector();
    DefenceTimeManager::instance()->scheduleOnDirector();
    TreasureManager::instance()->scheduleOnDirector();
    InstanceManager::instance()->scheduleOnDirector();
}
