#pragma once
#include "engine/CCScene.h"
#include "game/ui/UIFactory.h"

// Stands in for the account login screen of channel 0 until its screen is built: an empty scene.
class ZVLoginScene : public CCScene {
public:
    static ZVLoginScene* create() { return UIFactory::createInitialised<ZVLoginScene>(); }
};
