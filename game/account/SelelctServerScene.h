#pragma once
#include "engine/CCScene.h"

// The server choice, where the players of the platform channels start: the login layer read
// from "layout/interface/comegame.ccbi" with the notice board above it. Its initialisation
// fails when the layout cannot be read, telling the player that the data is damaged.
class SelelctServerScene : public CCScene {
public:
    static SelelctServerScene* create();
    bool init() override;
};
