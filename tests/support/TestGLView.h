#pragma once
#include "engine/CCEGLViewProtocol.h"

// A GL view over the test's own surface (the offscreen context): the platform-free view with
// a frame of the given size in pixels, counting the frames it presents.
class TestGLView : public CCEGLViewProtocol {
public:
    TestGLView(float width, float height) { setFrameSize(width, height); }
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override { ++m_swaps; }
    void setIMEKeyboardState(bool open) override {}
    int swaps() const { return m_swaps; }

private:
    int m_swaps = 0;
};
