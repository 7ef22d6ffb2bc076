#pragma once

class CCNode;

// Tag of a child that is mirrored as a whole (its x scale, x position and rotation negated)
// instead of sprite by sprite.
constexpr int kMirrorWholeTag = 10;

// Shows a tree facing the other way or back: every sprite's horizontal flip is set to
// `mirrored` (not below tag-10 nodes), and each direct child that is tagged 10 or is a particle
// system is turned as a whole when its own mirroring (a negative x scale) differs.
void mirrorEffectNode(bool mirrored, CCNode* node);
