#pragma once
#include "engine/CCScene.h"

// The scene the program shows until the game's start-up exists: a dark green field with a
// light square in its middle. With a frame limit it ends the program after that many frames,
// as closing the window does.
class ShellScene : public CCScene {
public:
    // The field's and the square's colours, and the square's side in design points.
    static constexpr unsigned char kFieldColour[3] = {24, 72, 48};
    static constexpr unsigned char kSquareColour[3] = {232, 200, 96};
    static constexpr float kSquareSide = 256;

    // `frameLimit` 0 runs until the window closes.
    static ShellScene* create(long frameLimit);
    bool init() override;
    void update(float dt) override;

private:
    long m_frameLimit = 0;
    long m_frames = 0;
};
