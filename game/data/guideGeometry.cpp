/*
 * Finds nodes on the screen for the guide, adding null and parent checks in front of the global
 * nodeWorldRect.
 */
#include "game/data/guideGeometry.h"

#include "engine/CCNode.h"
#include "game/data/ItemManager.h"

namespace guide {

CCRect nodeWorldRect(CCNode* node) {
    if (node == nullptr || node->getParent() == nullptr) return CCRect(0, 0, 0, 0);
    // The leading :: selects the global function; without it this function would call itself
    // without end.
    return ::nodeWorldRect(node);
}

CCPoint nodeWorldPoint(CCNode* node, const CCPoint& relative) {
    if (node == nullptr) return CCPoint(0, 0);
    const CCRect rect = guide::nodeWorldRect(node);
    // A relative point of (0.5, 0.5) gives the centre; a node without a parent has the empty
    // rectangle and gives (0, 0).
    return CCPoint(rect.getMinX() + relative.x * rect.size.width,
                   rect.getMinY() + relative.y * rect.size.height);
}

}  // namespace guide
