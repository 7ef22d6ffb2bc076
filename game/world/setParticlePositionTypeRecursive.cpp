/*
 * Visits the whole tree, parents before children, with no tag that stops it; neither the node nor
 * a child may be null.
 */
#include "game/world/setParticlePositionTypeRecursive.h"

#include "engine/CCNode.h"
#include "engine/core/CCArray.h"

void setParticlePositionTypeRecursive(CCNode* node, int type) {
    if (auto* system = dynamic_cast<CCParticleSystem*>(node)) system->setPositionType(type);
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children)
            setParticlePositionTypeRecursive(static_cast<CCNode*>(child), type);
}
