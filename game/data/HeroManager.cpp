#include "game/data/HeroManager.h"

#include "game/foundation/NetMsg.h"

void HeroManager::setHeroes(const NetMsg&) {
    ++m_heroLists;
}
