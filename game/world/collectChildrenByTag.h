#pragma once
#include <vector>

class CCNode;

// Appends every descendant of the node whose tag is the value, depth first, a match before its
// own descendants; the node itself is not tested.
void collectChildrenByTag(std::vector<CCNode*>& out, CCNode* node, int tag);
