#pragma once
#include "engine/CCNode.h"

// A filled circle of radius 1 point around the node's origin, 36 segments; its owner sizes it
// by scaling. The cloud transition's stencil.
class CircleNode : public CCNode {
public:
    // A new autoreleased node of content size 1 x 1.
    static CircleNode* create();
    void draw() override;
};
