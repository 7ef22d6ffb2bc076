#pragma once
#include "engine/CCLayer.h"

// The village world layer: the UI root of the village, under which every popup opened in the
// village is placed. Only that role is here so far; the village's world, map and HUD come
// with the village screen.
class GameView : public CCLayer {
public:
    // A new autoreleased view, or null when its init fails.
    static GameView* create();
};
