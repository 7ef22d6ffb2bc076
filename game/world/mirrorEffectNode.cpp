/*
 * Mirrors sprites through their flip flag first, then turns the direct children which that pass
 * leaves unturned; the node must not be null.
 */
#include "game/world/mirrorEffectNode.h"

#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/nodes/CCParticleSystem.h"
#include "game/world/setFlipXRecursive.h"

void mirrorEffectNode(bool mirrored, CCNode* node) {
    setFlipXRecursive(mirrored, node);
    CCArray* children = node->getChildren();
    if (!children) return;
    for (CCObject* object : *children) {
        auto* child = static_cast<CCNode*>(object);
        if (child->getTag() != kNoFlipTag && !dynamic_cast<CCParticleSystem*>(child)) continue;
        // Makes a repeated call harmless: scale 2, x 30, rotation 15 become -2, -30, -15 once and
        // are then left alone.
        if ((child->getScaleX() < 0) == mirrored) continue;
        child->setScaleX(-child->getScaleX());
        child->setPositionX(-child->getPositionX());
        child->setRotation(-child->getRotation());
    }
}
