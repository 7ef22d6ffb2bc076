#pragma once
#include "engine/CCScene.h"
#include "game/ui/UIFactory.h"

// Stands in for the server choice, where the players of most channels start until its screen is
// built: an empty scene.
class SelelctServerScene : public CCScene {
public:
    static SelelctServerScene* create() {
        return UIFactory::createInitialised<SelelctServerScene>();
    }
};
