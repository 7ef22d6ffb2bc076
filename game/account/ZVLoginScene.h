#pragma once
#include "engine/CCScene.h"

// The login screen of the own channel (channel 0): the own-platform login layer read from
// "layout/interface/comegame_01.ccbi" with the notice board above it. Its initialisation fails
// when the layout cannot be read, telling the player that the data is damaged.
class ZVLoginScene : public CCScene {
public:
    static ZVLoginScene* create();
    bool init() override;
};
