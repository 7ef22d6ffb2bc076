#pragma once
#include "engine/CCScene.h"

// The account login screen (channel 4's own, and the server choice's "onOld"): the layer read
// from "layout/interface/beginnewgame.ccbi". Its initialisation fails when the layout cannot be
// read, telling the player that the data is damaged.
class RelocateScene : public CCScene {
public:
    static RelocateScene* create();
    bool init() override;
};
