#pragma once
#include "engine/CCLayer.h"

// A targeted touch handler of a given priority that claims the touches beginning inside its
// box (the whole window for a full-window probe) and counts them: a control inside a popup
// (priority 1), or the village beneath every popup (priority 3). It swallows what it claims.
class TouchProbe : public CCLayer {
public:
    static TouchProbe* create(int priority, float width, float height);

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;

    int claimed = 0;
};
