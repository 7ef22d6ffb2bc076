#pragma once
#include "engine/core/CCGeometry.h"

class CCNode;

// The node's box in world space, through the node itself (its position, scale and anchor and
// those of its ancestors): its content size (a scroll view's view size) from its node-space
// origin. What the account forms and the login popups measure against the keyboard.
CCRect nodeRectInWorld(CCNode* node);
