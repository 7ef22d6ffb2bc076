#pragma once
#include "engine/CCScene.h"

class GameView;

// The village scene: the scene the game switches to once the player's data has arrived. It
// holds one GameView as its child (kept as a plain pointer: the scene graph owns it).
class GameScene : public CCScene {
public:
    // A new autoreleased scene with its view, or null when either init fails.
    static GameScene* create();
    bool init() override;

    GameView* getView() const { return m_view; }

private:
    GameView* m_view = nullptr;
};
