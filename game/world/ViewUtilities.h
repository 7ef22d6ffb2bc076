#pragma once
#include <vector>

class CCNode;

// Appends every descendant of the node whose tag equals `tag`, depth-first pre-order (a match
// before its own descendants); the node itself is not tested.
void collectChildrenByTag(std::vector<CCNode*>& out, CCNode* node, int tag);
// Sets the horizontal flip of every sprite of the tree; a node tagged 10 is skipped together
// with its subtree.
void setFlipXRecursive(bool flip, CCNode* node);
