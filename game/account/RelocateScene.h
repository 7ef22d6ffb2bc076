#pragma once
#include "engine/CCScene.h"
#include "game/ui/UIFactory.h"

// Stands in for the account login screen of channel 4 until its screen is built: an empty scene.
class RelocateScene : public CCScene {
public:
    static RelocateScene* create() { return UIFactory::createInitialised<RelocateScene>(); }
};
