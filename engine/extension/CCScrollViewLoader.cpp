/*
 * Builds a scroll view and sets its properties by name. createCCNode makes the node, and each
 * apply method then tests the property name, acts on the view when it knows the name and otherwise
 * passes the call unchanged to CCNodeLoader.
 */
#include "engine/extension/CCScrollViewLoader.h"

#include "engine/core/CCString.h"
#include "engine/extension/CCScrollView.h"

namespace {

// The cast is unchecked: the node must be one that createCCNode made.
CCScrollView* viewOf(CCNode* node) {
    return static_cast<CCScrollView*>(node);
}

}  // namespace

CCScrollViewLoader* CCScrollViewLoader::loader() {
    return autoreleasedLoader<CCScrollViewLoader>();
}

// The null container makes the view create a layer of its own, so it can scroll even if no nested
// layout follows.
CCNode* CCScrollViewLoader::createCCNode(CCNode* parent, CCBReader* reader) {
    return CCScrollView::create(CCSize(200, 200), nullptr);
}

void CCScrollViewLoader::applySize(CCNode* node, CCNode* parent, CCString* name,
                                   const CCSize& value, CCBReader* reader) {
    // The view's own setContentSize is the container's, so the window has to be sized through
    // setViewSize.
    if (named(name, "contentSize"))
        viewOf(node)->setViewSize(value);
    else
        CCNodeLoader::applySize(node, parent, name, value, reader);
}

void CCScrollViewLoader::applyCheck(CCNode* node, CCNode* parent, CCString* name, bool value,
                                    CCBReader* reader) {
    if (named(name, "clipsToBounds"))
        viewOf(node)->setClippingToBounds(value);
    else if (named(name, "bounces"))
        viewOf(node)->setBounceable(value);
    else
        CCNodeLoader::applyCheck(node, parent, name, value, reader);
}

void CCScrollViewLoader::applyNestedLayout(CCNode* node, CCNode* parent, CCString* name,
                                           CCNode* root, CCBReader* reader) {
    if (!named(name, "container")) {
        CCNodeLoader::applyNestedLayout(node, parent, name, root, reader);
        return;
    }
    // A null root is ignored and leaves the present container in place; otherwise the root
    // replaces every child of the view.
    viewOf(node)->setContainer(root);
    // The insets are stored values, so they are worked out again after the container changes: a
    // window 200 wide lets a drag pull 40 past the offsets.
    viewOf(node)->updateInset();
}

void CCScrollViewLoader::applyFloat(CCNode* node, CCNode* parent, CCString* name, float value,
                                    CCBReader* reader) {
    // Scales the view node itself, window included; the zoom of the content is separate and goes
    // through setZoomScale.
    if (named(name, "scale"))
        node->setScale(value);
    else
        CCNodeLoader::applyFloat(node, parent, name, value, reader);
}

void CCScrollViewLoader::applyIntegerChoice(CCNode* node, CCNode* parent, CCString* name, int value,
                                            CCBReader* reader) {
    // The number is stored as it comes and has to match CCScrollViewDirection: 0 horizontal, 1
    // vertical, 2 both.
    if (named(name, "direction"))
        viewOf(node)->setDirection(value);
    else
        CCNodeLoader::applyIntegerChoice(node, parent, name, value, reader);
}
