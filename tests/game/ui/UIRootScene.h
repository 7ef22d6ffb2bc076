#pragma once
#include "engine/CCScene.h"
#include "game/ui/VillageScene.h"

class CCLayer;

// A village scene of a test's own: a plain layer as large as the screen stands for the
// village's UI root, under which the screens' popups are placed, with no map and no village.
class UIRootScene : public CCScene, public VillageScene {
public:
    static UIRootScene* create();
    // The same as the village maker names it.
    static CCScene* make() { return create(); }
    bool init() override;
    CCLayer* uiRoot() const override { return m_root; }

private:
    CCLayer* m_root = nullptr;  // a child
};
