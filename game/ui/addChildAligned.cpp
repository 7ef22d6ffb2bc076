/*
 * Adds a child to a parent and turns an offset measured from the top left into the engine's
 * coordinates, which start at the bottom left. Both adding functions go through addAligned, which
 * chooses the area to align in and adds the child, and then through align, which sets the anchor
 * and position. The child's own size is read only for control buttons; other nodes are aligned by
 * their anchor alone.
 */
#include "game/ui/addChildAligned.h"

#include <cmath>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/core/CCGeometry.h"
#include "engine/extension/CCControlButton.h"

namespace {

// A layer this close to the window's size on both sides is a full-screen layer, aligned to
// the visible area instead of its own box.
constexpr float kFullScreenTolerance = 2;

enum { kAlignStart = 0, kAlignCentre = 1, kAlignEnd = 2 };

// The difference has to stay below the tolerance on both sides: 1.5 points passes, exactly 2 does
// not.
bool isFullScreenLayer(CCNode* node) {
    if (!dynamic_cast<CCLayer*>(node)) return false;
    const CCSize& size = node->getContentSize();
    const CCSize& window = CCDirector::sharedDirector()->getWinSize();
    return std::fabs(size.width - window.width) < kFullScreenTolerance &&
           std::fabs(size.height - window.height) < kFullScreenTolerance;
}

// Anchors and places a child that the parent already holds.
CCNode* align(CCNode* parent, CCNode* child, int hAlign, int vAlign, CCSize size, CCPoint pt) {
    CCPoint anchor(0, 0);
    // Node coordinates run upward, so the downward offset is taken from the parent's height: 20
    // down in a parent 320 high gives y 300.
    CCPoint position(pt.x, parent->getContentSize().height - pt.y);
    switch (hAlign) {
        case kAlignStart: break;
        case kAlignCentre:
            anchor.x = 0.5f;
            position.x += size.width / 2;
            break;
        case kAlignEnd:
            anchor.x = 1;
            position.x += size.width;
            break;
        default: break;
    }
    // With y growing upward, top is anchor 1 and bottom is anchor 0, so the bottom case only moves
    // the position down by the area's height.
    switch (vAlign) {
        case kAlignStart: anchor.y = 1; break;
        case kAlignCentre:
            anchor.y = 0.5f;
            position.y -= size.height / 2;
            break;
        case kAlignEnd: position.y -= size.height; break;
        default: break;
    }
    // The centre anchor replaces the one chosen above, so each edge case moves back by half the
    // button: a button 100 wide, aligned right at x 480, is placed at 430. Centred axes need no
    // shift.
    if (dynamic_cast<CCControlButton*>(child)) {
        // Centred, where an edge-anchored node of its size would be.
        const CCSize& button = child->getContentSize();
        anchor = CCPoint(0.5f, 0.5f);
        if (hAlign == kAlignStart) position.x += button.width / 2;
        if (hAlign == kAlignEnd) position.x -= button.width / 2;
        if (vAlign == kAlignStart) position.y -= button.height / 2;
        if (vAlign == kAlignEnd) position.y += button.height / 2;
    }
    child->setAnchorPoint(anchor);
    child->setPosition(position);
    return child;
}

CCNode* addAligned(CCNode* parent, CCNode* child, int hAlign, int vAlign, const CCPoint& offset,
                   const int* tag) {
    CCSize size = parent->getContentSize();
    CCPoint pt = offset;
    // The visible origin is added to the offset before align flips y. With a window 640 high, an
    // origin y of 20 and no offset, the child goes to y 620, the visible top when the margins
    // above and below are equal.
    if (isFullScreenLayer(parent)) {
        CCDirector* director = CCDirector::sharedDirector();
        size = director->getVisibleSize();
        const CCPoint origin = director->getVisibleOrigin();
        pt = CCPoint(origin.x + offset.x, origin.y + offset.y);
    }
    // The tag comes as a pointer because any int could be a real tag; null means none was given.
    if (tag)
        parent->addChild(child, 0, *tag);
    else
        parent->addChild(child);
    return align(parent, child, hAlign, vAlign, size, pt);
}

}  // namespace

CCNode* addChildAligned(CCNode* parent, CCNode* child, int hAlign, int vAlign,
                        const CCPoint& offset) {
    return addAligned(parent, child, hAlign, vAlign, offset, nullptr);
}

CCNode* addChildAlignedTagged(CCNode* parent, CCNode* child, int hAlign, int vAlign,
                              const CCPoint& offset, int tag) {
    return addAligned(parent, child, hAlign, vAlign, offset, &tag);
}

void setZOrderSafe(CCNode* node, int z) {
    if (CCNode* parent = node->getParent())
        parent->reorderChild(node, z);
    else
        node->setZOrderValue(z);
}
