#pragma once
#include "engine/core/CCGeometry.h"

class CCNode;

// Where the guide's pointers, masks and camera moves find a node on the screen.
namespace guide {

// The node's rectangle in world coordinates: from its position less the anchor point (in
// points) to that plus its content size, both corners taken to world space through its parent,
// so its own scale and rotation are not applied. The empty rectangle for no node or no parent.
CCRect nodeWorldRect(CCNode* node);
// The point at the relative position (0..1 on each axis) of the node's world rectangle; (0, 0)
// for no node.
CCPoint nodeWorldPoint(CCNode* node, const CCPoint& relative);

}  // namespace guide
