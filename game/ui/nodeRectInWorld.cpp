/*
 * Measures a node by converting two opposite corners of its box to world space.
 */
#include "game/ui/nodeRectInWorld.h"

#include "engine/extension/CCScrollView.h"

CCRect nodeRectInWorld(CCNode* node) {
    // A scroll view's content can be larger than the part it shows.
    auto* view = dynamic_cast<CCScrollView*>(node);
    const CCSize size = view ? view->getViewSize() : node->getContentSize();
    const CCPoint low = node->convertToWorldSpace(CCPointZero);
    const CCPoint high = node->convertToWorldSpace(CCPoint(size.width, size.height));
    return CCRect(low.x, low.y, high.x - low.x, high.y - low.y);
}
