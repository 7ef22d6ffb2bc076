#include "game/data/guideGeometry.h"

#include "engine/CCNode.h"

namespace guide {

CCRect nodeWorldRect(CCNode* node) {
    CCNode* parent = node ? node->getParent() : nullptr;
    if (parent == nullptr) return CCRect(0, 0, 0, 0);
    const CCPoint corner = node->getPosition() - node->getAnchorPointInPoints();
    const CCSize& size = node->getContentSize();
    const CCPoint origin = parent->convertToWorldSpace(corner);
    const CCPoint end = parent->convertToWorldSpace(corner + CCPoint(size.width, size.height));
    return CCRect(origin.x, origin.y, end.x - origin.x, end.y - origin.y);
}

CCPoint nodeWorldPoint(CCNode* node, const CCPoint& relative) {
    if (node == nullptr) return CCPoint(0, 0);
    const CCRect rect = nodeWorldRect(node);
    return CCPoint(rect.getMinX() + relative.x * rect.size.width,
                   rect.getMinY() + relative.y * rect.size.height);
}

}  // namespace guide
