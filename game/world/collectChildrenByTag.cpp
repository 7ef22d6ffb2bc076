/*
 * Recursive tag search that only appends, so repeated calls can gather several tags or trees into
 * one list.
 */
#include "game/world/collectChildrenByTag.h"

#include "engine/CCNode.h"
#include "engine/core/CCArray.h"

void collectChildrenByTag(std::vector<CCNode*>& out, CCNode* node, int tag) {
    CCArray* children = node->getChildren();
    if (!children) return;
    for (CCObject* object : *children) {
        auto* child = static_cast<CCNode*>(object);
        if (child->getTag() == tag) out.push_back(child);
        collectChildrenByTag(out, child, tag);
    }
}
