#pragma once

class CCNode;

// Shows a tree facing the other way or back: every sprite's horizontal flip is set to
// `mirrored` (not below kNoFlipTag nodes), and each direct child that is tagged kNoFlipTag or
// is a particle system is turned as a whole (x scale, x position and rotation negated) when
// its own mirroring (a negative x scale) differs.
void mirrorEffectNode(bool mirrored, CCNode* node);
