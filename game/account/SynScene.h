#pragma once
#include "engine/CCScene.h"
#include "game/ui/UIFactory.h"

// The scene of the synchronisation screen: empty; the synchronisation layer is shown in it.
class SynScene : public CCScene {
public:
    static SynScene* create() { return UIFactory::createInitialised<SynScene>(); }
};
