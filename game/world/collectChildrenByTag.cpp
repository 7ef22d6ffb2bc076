#include "game/world/collectChildrenByTag.h"

#include "engine/CCNode.h"
#include "engine/core/CCArray.h"

void collectChildrenByTag(std::vector<CCNode*>& out, CCNode* node, int tag) {
    if (!node || !node->getChildren()) return;
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (child->getTag() == tag) out.push_back(child);
        collectChildrenByTag(out, child, tag);
    }
}
