#pragma once

class CCNode;

// The tag of a subtree that keeps its own facing when its tree is mirrored.
constexpr int kNoFlipTag = 10;

// Sets the horizontal flip of every sprite in the tree, the node included; a node tagged
// kNoFlipTag is skipped with its whole subtree.
void setFlipXRecursive(bool flip, CCNode* node);
