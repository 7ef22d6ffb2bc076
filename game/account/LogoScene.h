#pragma once
#include "engine/CCScene.h"

// The first scene of the game. For now an empty scene; the logo sequence comes with the scene
// flow.
class LogoScene : public CCScene {
public:
    // A new, initialised, autoreleased scene; null when init fails.
    static LogoScene* create();
    bool init() override;
};
