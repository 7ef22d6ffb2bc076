#pragma once
#include "engine/core/CCObject.h"

// Ends the program's main loop after a number of frames, as closing the window does: a run
// without a display has no window to close. Made with new; scheduled on the director's
// scheduler until the limit is reached.
class FrameLimit : public CCObject {
public:
    explicit FrameLimit(long frames);
    void update(float dt) override;

private:
    long m_frames;
    long m_drawn = 0;
};
