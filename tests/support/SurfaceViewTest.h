#pragma once
#include <memory>

#include "engine/platform/EAGLView.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RgbaImage.h"

class CCDirector;
class CCEGLView;
union SDL_Event;

// A test with the director and the platform's own surface: an SDL window of kWidth x kHeight
// pixels (or the size a test asks for) with a GL ES 2.0 context (SDL's offscreen driver under the
// tests), the platform GL view over it installed in the director with a two-dimensional projection.
// Events pushed with `post` reach the view when `pumpEvents` runs the event loop's handling. The
// display link, the director, the GL programs and the window go at the end, in that order.
class SurfaceViewTest : public EngineTest {
protected:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 64;

    SurfaceViewTest() = default;
    SurfaceViewTest(int width, int height) : m_width(width), m_height(height) {}

    void SetUp() override;
    void TearDown() override;

    // Queues an event of the window system as coming from the test's window.
    void post(SDL_Event event);
    // Queues typed text (UTF-8, as one text-input event) or a key press.
    void type(const char* text);
    void press(int keycode);
    // Queues a press of Escape, the platform's back key.
    void pressEscape();
    // Queues a turn of the mouse wheel by notches (away from the player above 0; the other way
    // when flipped) with the pointer at (x, y), window points from the top left.
    void turnWheel(int notches, int x, int y, bool flipped = false);
    // Handles every queued event, and those that handling them queues, up to kMaxEventRounds
    // rounds.
    void pumpEvents();
    static constexpr int kMaxEventRounds = 8;
    // The pixels drawn so far, rows from the top.
    RgbaImage readFrame() const;

    std::unique_ptr<EAGLView> surface;
    CCEGLView* glView = nullptr;  // owned by the director
    CCDirector* director = nullptr;

private:
    int m_width = kWidth;
    int m_height = kHeight;
};
