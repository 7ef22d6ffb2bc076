/*
 * Two recursive walks over a node tree: one gathers nodes by tag, the other sets the flip of its
 * sprites.
 */
#include "game/world/ViewUtilities.h"

#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/nodes/CCSprite.h"

namespace {
// A subtree that mirrors as a whole keeps its sprites' own flips.
constexpr int kMirrorWholeTag = 10;
}  // namespace

void collectChildrenByTag(std::vector<CCNode*>& out, CCNode* node, int tag) {
    CCArray* children = node->getChildren();
    if (!children) return;
    for (CCObject* object : *children) {
        auto* child = static_cast<CCNode*>(object);
        if (child->getTag() == tag) out.push_back(child);
        collectChildrenByTag(out, child, tag);
    }
}

void setFlipXRecursive(bool flip, CCNode* node) {
    if (node->getTag() == kMirrorWholeTag) return;
    // A node that is no sprite fails the cast and is only walked through, so sprites below a plain
    // container are still flipped.
    if (auto* sprite = dynamic_cast<CCSprite*>(node)) sprite->setFlipX(flip);
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children) setFlipXRecursive(flip, static_cast<CCNode*>(child));
}
