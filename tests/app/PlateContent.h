// Whether a plate a screen shows (a picture laid to hold texts or icons) holds anything: an
// empty plate tells the player nothing and reads as a fault of the screen.
#pragma once
#include "engine/CCNode.h"
#include "engine/CCProtocols.h"
#include "engine/core/CCArray.h"
#include "engine/nodes/CCSprite.h"
#include "tests/app/LiveLegibility.h"
#include "tests/support/NodeBoxes.h"

namespace plate_content {

// Whether a shown label with a text, or a shown picture, comes after the plate in the tree
// under the node (the plate's own parts aside) and lies on it.
inline bool showsAfter(CCNode* node, CCNode* plate, const CCRect& box, bool& passed) {
    if (node == plate) {
        passed = true;
        return false;
    }
    if (passed && nodeBoxes::shown(node) && legibility::within(nodeBoxes::worldBox(node), box)) {
        if (auto* label = dynamic_cast<CCLabelProtocol*>(node))
            return label->getString() && *label->getString() != '\0';
        if (auto* sprite = dynamic_cast<CCSprite*>(node); sprite && sprite->getTexture())
            return true;
    }
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children)
            if (showsAfter(static_cast<CCNode*>(child), plate, box, passed)) return true;
    return false;
}

// Whether anything shows on the plate: a label with a text or a picture drawn after it under
// root, lying on it.
inline bool showsOnPlate(CCNode* root, CCNode* plate) {
    bool passed = false;
    return showsAfter(root, plate, nodeBoxes::worldBox(plate), passed);
}

}  // namespace plate_content
