/*
 * Draws the circle at radius 1 in the node's own space, so the node's scale sets the radius.
 */
#include "game/ui/CircleNode.h"

#include "game/ui/UIFactory.h"
#include "game/ui/drawCirclePolygon.h"

namespace {
constexpr int kSegments = 36;
}  // namespace

CircleNode* CircleNode::create() {
    CircleNode* node = UIFactory::createInitialised<CircleNode>();
    // CloudScene divides the screen's size by this one, so it must not be zero.
    if (node) node->setContentSize(CCSize(1, 1));
    return node;
}

void CircleNode::draw() {
    drawCirclePolygon(CCPoint(0, 0), 1, 0, kSegments, 1, 0, 1, 1, 1);
}
