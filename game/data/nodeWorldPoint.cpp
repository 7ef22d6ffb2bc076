/*
 * Turns a relative place on a node into a world point.
 */
#include "game/data/nodeWorldPoint.h"

#include "engine/CCNode.h"
#include "game/data/ItemManager.h"

CCRect guideNodeRect(CCNode* node) {
    if (!node || !node->getParent()) return CCRect(0, 0, 0, 0);
    return nodeWorldRect(node);
}

CCPoint nodeWorldPoint(CCNode* node, const CCPoint& relative) {
    if (!node) return CCPoint(0, 0);
    const CCRect rect = guideNodeRect(node);
    // A rectangle at (100, 50) sized 80 by 40 with relative (0.5, 1) gives (140, 90).
    return CCPoint(rect.getMinX() + relative.x * rect.size.width,
                   rect.getMinY() + relative.y * rect.size.height);
}
