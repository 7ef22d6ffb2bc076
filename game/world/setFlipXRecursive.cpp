#include "game/world/setFlipXRecursive.h"

#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/nodes/CCSprite.h"

void setFlipXRecursive(bool flip, CCNode* node) {
    if (!node || node->getTag() == kNoFlipTag) return;
    if (auto* sprite = dynamic_cast<CCSprite*>(node)) sprite->setFlipX(flip);
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children) setFlipXRecursive(flip, static_cast<CCNode*>(child));
}
