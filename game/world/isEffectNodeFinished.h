#pragma once

class CCNode;

// Whether an effect's tree has nothing left to show: true for no node; false while a particle
// system of the tree emits or still has live particles; otherwise true when every child is
// finished (walked in order up to the first null child).
bool isEffectNodeFinished(CCNode* node);
