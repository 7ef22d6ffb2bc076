#include "engine/CCAutoreleasePool.h"

// The game program. Until the application shell exists it opens and drains the autorelease
// pool that every later start-up runs inside, and exits.
int main() {
    CCPoolManager::sharedPoolManager()->push();
    CCPoolManager::purgePoolManager();
    return 0;
}
