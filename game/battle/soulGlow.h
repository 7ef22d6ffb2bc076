#pragma once
#include <cstdint>

class CCNode;

// The glow of a bought soul drop on a soul button: the blue (kind 1) or purple (kind 2) effect
// layout added to the node's centre under the tag, and the node pulsing forever between
// opacities 255 and 170 over 1.1 s each way (the pulse action under the same tag). Nothing
// when the node already holds the glow or the kind is another; false when the effect layout
// cannot be read (logged).
bool addSoulGlow(CCNode* node, uint8_t kind, int tag);
// Takes the glow off: the tagged child is removed and the node's actions stop.
void removeSoulGlow(CCNode* node, int tag);
// The burst of a looted wanted soul: the blue or purple "boom" layout added to the node's centre
// under the tag (once); false when the kind is another or the layout cannot be read (logged).
bool addSoulBoom(CCNode* node, uint8_t kind, int tag);
