#pragma once
#include "engine/CCScene.h"
#include "game/ui/UIFactory.h"

// Stands in for the login screen of channel 19 until its screen is built: an empty scene.
class LoginVietnamScene : public CCScene {
public:
    static LoginVietnamScene* create() { return UIFactory::createInitialised<LoginVietnamScene>(); }
};
