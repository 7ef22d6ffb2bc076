/*
 * Dereferences the node only once the flag is known to be set.
 */
#include "game/world/removeNodeIf.h"

#include "engine/CCNode.h"

void removeNodeIf(CCNode* node, bool flag) {
    if (!flag) return;
    node->stopAllActions();
    // The parent may hold the last reference, so a caller without its own must not use the node
    // afterwards.
    node->removeFromParentAndCleanup(true);
}
