#pragma once
#include "engine/nodes/CCParticleSystem.h"

class CCNode;

// Gives every particle system in the tree (the node included) the position type
// (kCCPositionTypeFree, ...).
void setParticlePositionTypeRecursive(CCNode* node, int type);
