#pragma once
#include "engine/core/CCGeometry.h"

class CCNode;

// The guide's view of a node on screen. Its rectangle is that of `nodeWorldRect` (through the
// parent, without the node's own scale and rotation), but the empty rectangle (0, 0, 0, 0) for no
// node or a node without a parent, so that a step can tell a missing target.
CCRect guideNodeRect(CCNode* node);
// The point at the relative place of the node's guide rectangle ((0, 0) its lower left, (1, 1)
// its upper right); (0, 0) for no node.
CCPoint nodeWorldPoint(CCNode* node, const CCPoint& relative);
