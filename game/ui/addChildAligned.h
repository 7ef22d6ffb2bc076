#pragma once
#include "engine/core/CCGeometry.h"

class CCNode;

// Adds child to parent aligned by an edge or the centre: hAlign 0 left, 1 centre, 2 right;
// vAlign 0 top, 1 middle, 2 bottom; the offset is measured to the right and downward from the
// parent's top-left corner. A full-screen layer parent aligns to the visible area. Returns the
// child.
CCNode* addChildAligned(CCNode* parent, CCNode* child, int hAlign, int vAlign,
                        const CCPoint& offset);
