/*
 * Searches the tree depth first and gives up at the first particle system that still shows
 * something.
 */
#include "game/world/isEffectNodeFinished.h"

#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/nodes/CCParticleSystem.h"

bool isEffectNodeFinished(CCNode* node) {
    if (!node) return true;
    // Both tests are needed, because a system that has stopped emitting can still have particles
    // in flight.
    if (auto* system = dynamic_cast<CCParticleSystem*>(node))
        if (system->isActive() || system->getParticleCount() > 0) return false;
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children) {
            if (!child) break;
            if (!isEffectNodeFinished(static_cast<CCNode*>(child))) return false;
        }
    return true;
}
