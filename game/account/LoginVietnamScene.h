#pragma once
#include "engine/CCScene.h"

// The login screen of the regional channel (channel 19): the layer read from
// "layout/interface/vietnamcomegame.ccbi" with the scene as its owner. Its initialisation
// fails when the layout cannot be read, telling the player that the data is damaged.
class LoginVietnamScene : public CCScene {
public:
    static LoginVietnamScene* create();
    bool init() override;
};
