#pragma once

class CCNode;

// When the flag is set, stops every action of the node and removes it from its parent with
// cleanup; otherwise leaves it as it is.
void removeNodeIf(CCNode* node, bool flag);
