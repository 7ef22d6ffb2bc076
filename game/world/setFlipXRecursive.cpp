/*
 * Recurses from parent to children, setting the flag outright rather than toggling it, so a second
 * run with the same value changes nothing.
 */
#include "game/world/setFlipXRecursive.h"

#include "engine/core/CCArray.h"
#include "engine/nodes/CCSprite.h"

void setFlipXRecursive(bool flip, CCNode* node) {
    // Tested before the sprite cast, so a tagged sprite is not flipped either.
    if (!node || node->getTag() == kNoFlipTag) return;
    if (auto* sprite = dynamic_cast<CCSprite*>(node)) sprite->setFlipX(flip);
    CCArray* children = node->getChildren();
    if (!children) return;
    for (unsigned int i = 0; i < children->count(); ++i)
        setFlipXRecursive(flip, static_cast<CCNode*>(children->objectAtIndex(i)));
}
