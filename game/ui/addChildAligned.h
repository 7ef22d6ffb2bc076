#pragma once

class CCNode;
class CCPoint;

// Placement of a node in a parent by edge and centre alignment. The offset is measured to the
// right and downward from the parent's top-left corner; in a full-screen layer (content size
// within 2 points of the window's on both sides) from the top-left corner of the visible area.
// hAlign: 0 left, 1 centre, 2 right; vAlign: 0 top, 1 middle, 2 bottom; any other value leaves
// that axis's anchor at 0 and adds nothing. A control button is anchored at its centre and
// placed where an edge-anchored node of its size would be. The parent adds the child with its
// own z-order and tag; the child is returned.
CCNode* addChildAligned(CCNode* parent, CCNode* child, int hAlign, int vAlign,
                        const CCPoint& offset);
// The same, the child added at z-order 0 under the tag.
CCNode* addChildAlignedTagged(CCNode* parent, CCNode* child, int hAlign, int vAlign,
                              const CCPoint& offset, int tag);

// A node's z-order: re-sorted in its parent when it has one, else the value alone. The node
// must not be null.
void setZOrderSafe(CCNode* node, int z);
